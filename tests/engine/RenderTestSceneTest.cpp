// The engine demo scene played through the harness: a tap on a bubble pops it (the sky shows
// through afterwards), a tap on the sky shoots the waiting bubble there, back ends the run.

#include "RenderTestProbe.h"

#include "app/TestScene.h"
#include "engine/platform/Director.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

TEST(RenderTestSceneTest, TapsPopAndShootAndBackQuits) {
    eng::testing::Harness harness;
    eng::Ptr<TestScene> scene = TestScene::create();
    harness.runScene(scene);
    harness.advance(0.5);
    const eng::Vec2 topLeftBubble(37.5f, 1334 - 290);
    auto before = eng::renderOffscreen(scene, eng::Size(750, 1334), 750, 1334);
    eng::Color4B bubbleColour = probe::at(*before, topLeftBubble.x, topLeftBubble.y);
    size_t bubbles = scene->getBubbleCount();

    harness.tap(topLeftBubble);
    harness.advance(0.3);
    EXPECT_EQ(scene->getPopCount(), 1);
    EXPECT_EQ(scene->getBubbleCount(), bubbles - 1);
    auto after = eng::renderOffscreen(scene, eng::Size(750, 1334), 750, 1334);
    eng::Color4B sky = probe::at(*after, topLeftBubble.x, topLeftBubble.y);
    EXPECT_FALSE(probe::near(sky, bubbleColour, 20));
    EXPECT_GT(sky.b, sky.r); // light blue sky where the bubble was

    const eng::Vec2 target(375, 600);
    harness.tap(target);
    harness.advance(0.5);
    EXPECT_EQ(scene->getShotCount(), 1);
    EXPECT_EQ(scene->getBubbleCount(), bubbles);
    auto shot = eng::renderOffscreen(scene, eng::Size(750, 1334), 750, 1334);
    EXPECT_FALSE(probe::near(probe::at(*shot, target.x, target.y), probe::at(*after, target.x, target.y), 20));

    harness.pressBack();
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}
