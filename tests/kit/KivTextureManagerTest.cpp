/*
 * Checks the reference counting that decides when atlases and plain pictures leave the engine's
 * caches. Adding and removing go through the manager, while the effect is read from the sprite
 * frame cache and the texture cache, so a count that is right but frees nothing would still fail.
 * The last test works on a record directly, without the manager, to follow its count below zero.
 * The caches outlive a single test, so the frames are removed after each one.
 */
#include "kit/KivTextureManager.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

class KivTextureManagerTest : public ::testing::Test {
protected:
    void TearDown() override { eng::SpriteFrameCache::getInstance()->removeSpriteFrames(); }
    KivTextureManager* manager() { return KivTextureManager::getInstance(); }
    // One frame of the atlas stands for the whole plist, and the sheet is checked separately under
    // its image name, because frames and texture live in different caches.
    bool framesLoaded() { return eng::SpriteFrameCache::getInstance()->hasSpriteFrame("bubble_bottom.png"); }
    bool sheetLoaded() { return eng::TextureCache::getInstance()->hasTexture("game/bubble.png"); }
    GameHarness harness;
};

TEST_F(KivTextureManagerTest, AnAtlasStaysLoadedUntilItsLastUserRemovesIt) {
    manager()->addTextureByPlistFile("game/bubble.plist", "game/bubble.png");
    // The second add finds the plist already known and raises its count to 2 instead of making
    // another record.
    manager()->addTextureByPlistFile("game/bubble.plist", "game/bubble.png");
    ASSERT_NE(manager()->getTexture("game/bubble.plist"), nullptr);
    EXPECT_EQ(manager()->getTexture("game/bubble.plist")->getRefCount(), 2);
    EXPECT_TRUE(framesLoaded());
    EXPECT_TRUE(sheetLoaded());

    manager()->removeTextureByPlistFile("game/bubble.plist", "game/bubble.png");
    EXPECT_TRUE(framesLoaded());
    EXPECT_EQ(manager()->getTexture("game/bubble.plist")->getRefCount(), 1);

    // The image name given on removal does not matter: the plist is the key.
    manager()->removeTextureByPlistFile("game/bubble.plist", "something/else.png");
    // The count went from 2 to 1 to 0. At zero the frames, the sheet and the manager's record all
    // go together, so a pointer obtained from getTexture must not be kept across the last removal.
    EXPECT_FALSE(framesLoaded());
    EXPECT_FALSE(sheetLoaded());
    EXPECT_EQ(manager()->getTexture("game/bubble.plist"), nullptr);

    // Removing what is no longer there does nothing.
    manager()->removeTextureByPlistFile("game/bubble.plist", "game/bubble.png");
    manager()->removeTextureByKey("never/added.plist");
    EXPECT_EQ(manager()->getTextureCount(), 0u);
}

TEST_F(KivTextureManagerTest, PlainPicturesAreCountedByTheirFileName) {
    manager()->addTextureByImgFile("game/game_bg.png");
    manager()->addTextureByImgFile("game/game_bg.png");
    EXPECT_TRUE(eng::TextureCache::getInstance()->hasTexture("game/game_bg.png"));
    // With two adds the first removal leaves one user, so the picture has to stay in the cache
    // until the second.
    manager()->removeTextureByImgFile("game/game_bg.png");
    EXPECT_TRUE(eng::TextureCache::getInstance()->hasTexture("game/game_bg.png"));
    manager()->removeTextureByImgFile("game/game_bg.png");
    EXPECT_FALSE(eng::TextureCache::getInstance()->hasTexture("game/game_bg.png"));
}

TEST_F(KivTextureManagerTest, ARecordWithNoNamesCountsZeroAndGoesAtTheFirstRemoval) {
    KivTexture empty("", "");
    EXPECT_EQ(empty.getRefCount(), 0);
    manager()->addTextureByImgFile("");
    // The record exists although its count is 0, so a count of zero alone does not mean that a key
    // is absent.
    EXPECT_EQ(manager()->getTexture("")->getRefCount(), 0);
    manager()->removeTextureByImgFile("");
    EXPECT_EQ(manager()->getTexture(""), nullptr);
}

TEST_F(KivTextureManagerTest, ARecordCleansUpOnceEvenWhenReleasedTooOften) {
    KivTexture atlas("game/bubble.plist", "game/bubble.png");
    EXPECT_EQ(atlas.getRefCount(), 1);
    // Retain returns the record itself and raises the count to 2. The first release brings it to 1
    // and the frames stay; the second reaches 0, drops them and clears the plist name.
    EXPECT_EQ(atlas.textureRetain(), &atlas);
    atlas.textureRelease();
    EXPECT_TRUE(framesLoaded());
    atlas.textureRelease();
    EXPECT_FALSE(framesLoaded());
    EXPECT_TRUE(atlas.getPlistFile().empty());
    // The record lives on the test's stack and is still read after this call, so releasing must
    // never delete the object. The count simply goes on to -1.
    atlas.textureRelease(); // nothing left to clean
    EXPECT_EQ(atlas.getRefCount(), -1);
}

} // namespace
