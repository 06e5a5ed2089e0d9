// The frame skeleton: set, queue and loop order on track 0, completion reports and mirroring,
// with a small atlas drawn by the test.

#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Skeleton.h"
#include "engine/testing/Harness.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Four 10 × 10 cells; cell 0 is red on its left half and blue on its right.
void writeAtlasPicture(const std::string& path) {
    // An ASSERT macro leaves the function with a plain return, which is why this helper returns
    // nothing.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 10, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(s);
    const uint32_t colours[4] = {SDL_MapRGBA(s->format, 0, 255, 0, 255), SDL_MapRGBA(s->format, 0, 255, 0, 255),
                                 SDL_MapRGBA(s->format, 255, 255, 0, 255), SDL_MapRGBA(s->format, 255, 255, 255, 255)};
    for (int i = 0; i < 4; ++i) {
        SDL_Rect cell{i * 10, 0, 10, 10};
        SDL_FillRect(s, &cell, colours[i]);
    }
    // Painted after the loop, because these two halves cover the colour the loop gave cell 0. The
    // unequal halves make mirroring visible.
    SDL_Rect red{0, 0, 5, 10}, blue{5, 0, 5, 10};
    SDL_FillRect(s, &red, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &blue, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
}

// Builds one plist entry for a cell that is neither trimmed nor rotated. For i = 2 the rectangle
// is {{20,0},{10,10}}, which matches where the picture writer puts that cell.
std::string atlasFrame(int i) {
    return "<key>sk_" + std::to_string(i) + ".png</key><dict><key>frame</key><string>{{" + std::to_string(i * 10) +
           ",0},{10,10}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
           "<key>sourceSize</key><string>{10,10}</string></dict>";
}

// Writes a picture, an atlas and a skeleton file to the harness's writable directory, then loads
// them as the game would and shows the skeleton in a running scene. Tests start animations on
// track 0, step the clock by frames of 0.02 s, and look at the picture shown and the list of
// completed names.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string dir = harness_.writableDir() + "sk/";
        FileUtils* files = FileUtils::getInstance();
        ASSERT_TRUE(files->createDirectory(dir));
        writeAtlasPicture(dir + "sk.png");
        std::string atlas = "<plist version=\"1.0\"><dict><key>frames</key><dict>";
        for (int i = 0; i < 4; ++i) atlas += atlasFrame(i);
        atlas += "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                 "<key>textureFileName</key><string>sk.png</string></dict></dict></plist>";
        ASSERT_TRUE(files->writeStringToFile(atlas, dir + "sk.atlas"));
        // The short frame durations make passes easy to count: idle lasts 2 × 0.1 = 0.2 s, throw 2
        // × 0.05 = 0.1 s and cheer 0.1 s. The entry without frames is there to be rejected.
        ASSERT_TRUE(files->writeStringToFile(R"({
            "atlas": "sk.atlas", "anchor": [0.0, 0.0],
            "animations": {
              "idle":  { "frameDuration": 0.1,  "frames": ["sk_0.png", "sk_1.png"] },
              "throw": { "frameDuration": 0.05, "frames": ["sk_2.png", "sk_3.png"] },
              "cheer": { "frameDuration": 0.1,  "frames": ["sk_3.png"] },
              "empty": { "frames": [] }
            } })", dir + "sk.json"));
        // The skeleton is loaded by a relative path, so the directory must be searchable before it
        // is created.
        harness_.addAssetDir(harness_.writableDir());
        scene_ = Scene::create();
        harness_.runScene(scene_);
        skeleton_ = Skeleton::create("sk/sk.json");
        ASSERT_TRUE(skeleton_);
        skeleton_->setPosition(Vec2(375, 600));
        // Set before any animation starts, so no completion can be missed.
        skeleton_->setCompleteListener([this](int track, const std::string& name) {
            EXPECT_EQ(track, 0);
            completed_.push_back(name);
        });
        scene_->addChild(skeleton_);
    }

    // Which picture shows: the frame's index in the atlas.
    int frameShown() {
        // Frames are compared by identity with those in the shared cache, not by content. The
        // result is -1 if nothing is shown or the frame is none of the four.
        SpriteFrame* frame = skeleton_->getCurrentFrame();
        for (int i = 0; i < 4; ++i)
            if (frame && frame == SpriteFrameCache::getInstance()->getSpriteFrameByName("sk_" + std::to_string(i) + ".png"))
                return i;
        return -1;
    }

    // Declared first and so destroyed last, after the scene and skeleton that run inside it.
    eng::testing::Harness harness_;
    Ptr<Scene> scene_;
    Ptr<Skeleton> skeleton_;
    std::vector<std::string> completed_;
};

TEST_F(SkeletonTest, LoopingAnimationCyclesItsFramesAndReportsEachPass) {
    // The names come back sorted, not in file order, and the animation without frames is missing.
    EXPECT_EQ(skeleton_->getAnimationNames(), (std::vector<std::string>{"cheer", "idle", "throw"}));
    ASSERT_TRUE(skeleton_->setAnimation(0, "idle", true));
    // The first frame shows at once, before any time has passed.
    EXPECT_EQ(frameShown(), 0);
    harness_.runFrames(7); // 0.14 s
    EXPECT_EQ(frameShown(), 1);
    harness_.runFrames(5); // 0.24 s: round again
    EXPECT_EQ(frameShown(), 0);
    EXPECT_EQ(completed_, std::vector<std::string>{"idle"});
    // That makes 22 frames, or 0.44 s, so the second pass of 0.2 s has ended too.
    harness_.runFrames(10);
    EXPECT_EQ(completed_.size(), 2u);
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "idle");
}

TEST_F(SkeletonTest, QueuedEntryStartsWhenTheOneShotEnds) {
    skeleton_->setAnimation(0, "throw", false);
    // A delay of 0 means after the current animation has ended, not right away.
    skeleton_->addAnimation(0, "idle", true, 0);
    harness_.runFrames(3); // 0.06 s
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "throw");
    // The second picture of the throw starts at 0.05 s, and 0.06 s have passed.
    EXPECT_EQ(frameShown(), 3);
    harness_.runFrames(3); // 0.12 s: the throw (0.1 s) is over
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "idle");
    EXPECT_EQ(frameShown(), 0);
    EXPECT_EQ(completed_, std::vector<std::string>{"throw"});
    EXPECT_TRUE(skeleton_->isCurrentLooping());
}

TEST_F(SkeletonTest, EntryQueuedBehindALoopWaitsForItsFirstPassOrItsDelay) {
    struct Case {
        float delay;
        int framesBefore, framesAfter; // still the loop after `framesBefore`, switched after `framesAfter`
    };
    // With delay 0 the switch waits for the first pass, 0.2 s or 10 frames. A positive delay
    // counts from the start of the loop, so 0.05 s falls between frames 2 and 3. A negative one
    // counts back from the end of the pass: 0.2 - 0.1 = 0.1 s, which is frame 5. The frames chosen
    // lie on either side of the switch, so rounding at the exact moment does not matter.
    for (Case c : {Case{0, 9, 11}, Case{0.05f, 2, 3}, Case{-0.1f, 4, 6}}) {
        SCOPED_TRACE(c.delay);
        // Setting starts afresh, so nothing from the previous case carries over into this one.
        skeleton_->setAnimation(0, "idle", true);
        skeleton_->addAnimation(0, "cheer", true, c.delay);
        harness_.runFrames(c.framesBefore);
        EXPECT_EQ(skeleton_->getCurrentAnimationName(), "idle");
        harness_.runFrames(c.framesAfter - c.framesBefore);
        EXPECT_EQ(skeleton_->getCurrentAnimationName(), "cheer");
    }
}

TEST_F(SkeletonTest, SettingReplacesAndDropsTheQueueUnknownNamesChangeNothing) {
    skeleton_->setAnimation(0, "throw", false);
    skeleton_->addAnimation(0, "idle", true, 0);
    skeleton_->addAnimation(0, "cheer", false, 0);
    // Only the waiting entries count, not the animation that is playing.
    EXPECT_EQ(skeleton_->getQueuedCount(), 2u);
    skeleton_->setAnimation(0, "cheer", true);
    EXPECT_EQ(skeleton_->getQueuedCount(), 0u);
    EXPECT_FALSE(skeleton_->setAnimation(0, "nope", true));
    // Only track 0 is supported, so even a known name is refused on another track. As with the
    // unknown name, what is playing stays as it was.
    EXPECT_FALSE(skeleton_->setAnimation(1, "idle", true));
    EXPECT_FALSE(skeleton_->hasAnimation("empty")) << "an animation without frames is dropped";
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "cheer");
    // At 0.6 s both dropped entries would have had their turn if they were still queued.
    harness_.runFrames(30);
    EXPECT_EQ(skeleton_->getCurrentAnimationName(), "cheer");

    // A one-shot with nothing behind it holds its last frame.
    skeleton_->setAnimation(0, "throw", false);
    harness_.runFrames(30);
    EXPECT_EQ(frameShown(), 3);
    // The throw set at the start was replaced before it could end and is not reported. The second
    // one is reported once, although its last frame is held long after.
    EXPECT_EQ(std::count(completed_.begin(), completed_.end(), "throw"), 1);
}

TEST_F(SkeletonTest, NegativeXScaleMirrorsAboutTheOrigin) {
    skeleton_->setAnimation(0, "idle", true);
    skeleton_->setScale(4);
    auto renderer = Renderer::createOffscreen(750, 1334);
    // Each probe clears the target to black and draws the scene anew, so it sees the scale set
    // just before it. The height 620 is the middle of the picture, which covers y 600..640 at four
    // times its size.
    auto probe = [&](float x) {
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        renderer->renderScene(scene_.get());
        return renderer->readPixelAtDesign(Vec2(x, 620));
    };
    // 40 points wide from the origin: red on the left half, blue on the right.
    EXPECT_EQ(probe(375 + 10).r, 255);
    EXPECT_EQ(probe(375 + 30).b, 255);
    // The picture now runs from the origin to the left, x 335..375, with its red half still next
    // to the origin. The right side, where it was before, is left black.
    skeleton_->setScaleX(-4);
    EXPECT_EQ(probe(375 - 10).r, 255);
    EXPECT_EQ(probe(375 - 30).b, 255);
    EXPECT_EQ(probe(375 + 10).r, 0);
}

TEST_F(SkeletonTest, BadFilesGiveNoSkeletonAndTheGirlLoads) {
    EXPECT_FALSE(Skeleton::create("sk/missing.json"));
    // The text stops where a value should follow, so the file exists but cannot be parsed.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("{ \"animations\": ", harness_.writableDir() + "bad.json"));
    EXPECT_FALSE(Skeleton::create("bad.json"));

    // Loads files that this test does not write, with the atlas named separately instead of inside
    // the skeleton file.
    auto girl = Skeleton::create("game/girl.json", "game/girl.atlas", 1);
    ASSERT_TRUE(girl);
    for (const char* name : {"DaiJi-ZY", "DaiJi-Z-ZY", "PaoQiu", "PaoQiu-Z", "ShengLi-01", "ShengLi-02", "ShiBai-01",
                             "ShiBai-02"})
        EXPECT_TRUE(girl->hasAnimation(name)) << name;
}

} // namespace

TEST(SkeletonFile, NestedTooDeeplyIsUnreadableInsteadOfOverflowingTheStack) {
    eng::testing::Harness harness;
    const std::string name = harness.writableDir() + "deep.json";
    // 2 << 20 is 2 097 152 opening brackets. A parser that called itself for each one without a
    // limit would run out of stack and end the whole test run, so the reader has to give up at
    // some depth and report failure.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("{\"animations\":" + std::string(2 << 20, '['), name));
    EXPECT_FALSE(Skeleton::create(name));
}
