// Frame animations on a sprite, driven by the frame clock: frame order and timing, loops, the
// restore-original-frame flag, repeating forever, and missing frames.

#include "RenderTestProbe.h"

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

using eng::Animate;
using eng::Animation;
using eng::Ptr;
using eng::SpriteFrame;

namespace {

// Puts one sprite in a running scene and moves the frame clock by hand, so a test can ask after
// any step which frame is shown.
class RenderAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The three frames look alike; shown() tells them apart by object, not by colour.
        for (int i = 0; i < 3; ++i)
            frames_.push_back(SpriteFrame::createWithTexture(probe::solidTexture(10, 10, probe::kRed)));
        original_ = SpriteFrame::createWithTexture(probe::solidTexture(10, 10, probe::kBlue));
        sprite_ = eng::Sprite::createWithSpriteFrame(original_);
        Ptr<eng::Scene> scene = eng::Scene::create();
        scene->addChild(sprite_);
        harness_.runScene(scene);
    }
    // Which of frames_ is shown (-1: the original, -2: something else).
    int shown() const {
        // If a sprite could match more than one frame, the lowest index would win, so the frames
        // must stay distinct objects.
        for (size_t i = 0; i < frames_.size(); ++i)
            if (sprite_->isFrameDisplayed(frames_[i].get())) return int(i);
        return sprite_->isFrameDisplayed(original_.get()) ? -1 : -2;
    }

    eng::testing::Harness harness_;
    std::vector<Ptr<SpriteFrame>> frames_;
    Ptr<SpriteFrame> original_;
    Ptr<eng::Sprite> sprite_;
};

} // namespace

TEST_F(RenderAnimationTest, FramesFollowTheirDelayAndTheLastOneStays) {
    auto animation = Animation::createWithSpriteFrames(frames_, 0.1f);
    auto animate = Animate::create(animation);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite_->runAction(animate);
    // Steps stop just after a change or well between two, so small rounding in the clock does not
    // decide the result, except where 0.10 s and 0.20 s are tested on purpose.
    harness_.advance(0.02);
    EXPECT_EQ(shown(), 0);
    harness_.advance(0.08); // 0.10 s
    EXPECT_EQ(shown(), 1);
    harness_.advance(0.08); // 0.18 s
    EXPECT_EQ(shown(), 1);
    harness_.advance(0.02); // 0.20 s
    EXPECT_EQ(shown(), 2);
    harness_.advance(0.5);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(sprite_->getNumberOfRunningActions(), 0u);
}

TEST_F(RenderAnimationTest, LoopsLengthenItAndRestoringGivesTheOldFrameBack) {
    auto animation = Animation::createWithSpriteFrames(frames_, 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    auto animate = Animate::create(animation);
    // Two loops of three frames at 0.1 s.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite_->runAction(animate);
    harness_.advance(0.32);
    EXPECT_EQ(shown(), 0); // second loop started
    // At 0.62 s both loops are over, so the frame shown before the action started comes back.
    harness_.advance(0.3);
    EXPECT_EQ(shown(), -1);

    // Forever: it keeps cycling.
    sprite_->runAction(eng::RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(frames_, 0.1f))));
    // Ten full rounds of 0.3 s plus 0.02 s lead back to frame 0; 0.1 s later it is frame 1.
    harness_.advance(3.02);
    EXPECT_EQ(shown(), 0);
    harness_.advance(0.1);
    EXPECT_EQ(shown(), 1);
}

TEST_F(RenderAnimationTest, EmptyAnimationsAndMissingFramesDoNoHarm) {
    auto empty = Animation::create();
    empty->setDelayPerUnit(0.1f);
    // With no frames there is nothing to show, so the original must stay.
    sprite_->runAction(Animate::create(empty));
    harness_.advance(0.1);
    EXPECT_EQ(shown(), -1);

    auto gaps = Animation::create();
    gaps->addSpriteFrame(nullptr);
    eng::setLogEnabled(false);
    gaps->addSpriteFrameWithFile("no/such/picture.png");
    eng::setLogEnabled(true);
    gaps->setDelayPerUnit(0.1f);
    // The null frame and the missing picture each still take a place, so they keep their share of
    // the timing.
    ASSERT_EQ(gaps->getFrames().size(), 2u);
    sprite_->runAction(Animate::create(gaps));
    // Past the 0.2 s that the two entries take, so the missing picture, as the last one, is what
    // remains: a placeholder, not a null frame.
    harness_.advance(0.3);
    EXPECT_TRUE(sprite_->getSpriteFrame()->isPlaceholder());
}
