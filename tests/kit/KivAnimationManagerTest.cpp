/*
 * Checks how animations are built from numbered frames, either out of a loaded atlas or from
 * separate picture files. The fixture loads the bubble atlas before each test, and the frames of
 * an animation are then compared by pointer with those in the sprite frame cache. The cache is
 * shared by the whole process, so it is emptied after each test. The picture test takes another
 * path: it makes its own files and registers their directory before asking for the animation.
 */
#include "kit/KivAnimationManager.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "kit/KivTextureManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class KivAnimationManagerTest : public ::testing::Test {
protected:
    void SetUp() override { KivTextureManager::getInstance()->addTextureByPlistFile("game/bubble.plist", "game/bubble.png"); }
    void TearDown() override { eng::SpriteFrameCache::getInstance()->removeSpriteFrames(); }
    static eng::SpriteFrame* frame(const std::string& name) {
        return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    }
    GameHarness harness;
};

TEST_F(KivAnimationManagerTest, FramesAreNumberedFromZeroAndNeverPastTheCount) {
    eng::Ptr<eng::Animation> three = KivAnimationManager::getAnimationByName("thunder_bubble", 3, 0.1f);
    ASSERT_EQ(three->getFrames().size(), 3u);
    // Comparing pointers shows that the animation uses the cached frames themselves, in the order
    // _0, _1, _2, and not equal-looking copies.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(three->getFrames()[i].get(), frame("thunder_bubble_" + std::to_string(i) + ".png")) << i;
    EXPECT_FLOAT_EQ(three->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(three->getLoops(), 1u);
    EXPECT_TRUE(KivAnimationManager::getAnimationByName("thunder_bubble", 0, 0.1f)->getFrames().empty());

    // Here the caller gives the full name of frame 0, and the name of the second frame has to be
    // derived from it.
    eng::Ptr<eng::Animation> magnet = KivAnimationManager::getAnimationByFirstFrameName("magnet_bubble_0.png", 2, 0.2f);
    ASSERT_EQ(magnet->getFrames().size(), 2u);
    EXPECT_EQ(magnet->getFrames()[1].get(), frame("magnet_bubble_1.png"));
}

TEST_F(KivAnimationManagerTest, FrameNamesAreCutToTheBufferTheyAreFormedIn) {
    EXPECT_EQ(KivAnimationManager::frameName("pet2_blink", 1), "pet2_blink_1.png");
    const std::string longName(80, 'a');
    // The full name would be 80 letters plus "_3.png", 86 characters in all. It comes back as 63,
    // so callers must keep base names short enough for the number and extension to fit.
    EXPECT_EQ(KivAnimationManager::frameName(longName, 3).size(), 63u);
    // A missing frame is shown as the placeholder, never a crash.
    eng::Ptr<eng::Animation> missing = KivAnimationManager::getAnimationByName("no_such", 1, 0.1f);
    ASSERT_EQ(missing->getFrames().size(), 1u);
    EXPECT_TRUE(missing->getFrames()[0]->isPlaceholder());
}

TEST_F(KivAnimationManagerTest, PictureAnimationsReadOneFilePerFrame) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(harness.writableDir()) / "pictures";
    fs::create_directories(dir);
    // One picture is copied under two names, so each frame has a file of its own to be read from.
    for (int i = 0; i < 2; ++i)
        fs::copy_file(fs::path(BUBBLE_RESOURCES_DIR) / "paticles" / "spark.png", dir / ("spark_" + std::to_string(i) + ".png"));
    // This must come before the animation is requested, since the frames are looked up by bare
    // names such as "spark_1.png".
    harness.addAssetDir(dir.string());
    eng::Ptr<eng::Animation> sparks = KivAnimationManager::getAnimationByNameFromPic("spark", 2, 0.25f);
    ASSERT_EQ(sparks->getFrames().size(), 2u);
    EXPECT_FALSE(sparks->getFrames()[0]->isPlaceholder());
    EXPECT_EQ(sparks->getFrames()[1]->getTexture(), eng::TextureCache::getInstance()->getTextureForKey("spark_1.png"));
    EXPECT_FLOAT_EQ(sparks->getDelayPerUnit(), 0.25f);
    EXPECT_FALSE(sparks->getRestoreOriginalFrame());
}

} // namespace
