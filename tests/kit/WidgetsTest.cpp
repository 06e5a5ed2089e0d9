// The standard button and the pass-through menu, driven by touches through the harness.

#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/PageView.h"
#include "engine/scene/Scene.h"
#include "kit/KivMenu.h"
#include "kit/ScaleButton.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// Checks button pictures, click counts and touch routing against exact screen points. Each test
// hangs its widgets on the scene that SetUp gave to the harness, sends touches through that
// harness, and then reads picture visibility, world rectangles or a Clicks counter. The picture is
// 200 by 100, so a button centred on (375, 667) covers x 275 to 475 and y 617 to 717, and the
// touch points are chosen against those edges.
const eng::Size kPicture(200, 100);

eng::Ptr<eng::Node> picture() { return eng::LayerColor::create(eng::Color4B(233, 75, 60, 255), kPicture.width, kPicture.height); }

// The callback holds a pointer to this object, so the counter must outlive the button it is given
// to, and a copy would not receive the counts.
struct Clicks {
    int count = 0;
    eng::MenuCallback callback() { return [this](eng::Ref*) { ++count; }; }
};

// Converts two opposite corners, so the scale of the node and of its ancestors is included. This
// holds only without rotation or negative scale.
eng::Rect worldRect(eng::Node* node) {
    eng::Vec2 a = node->convertToWorldSpace(eng::Vec2(0, 0));
    eng::Vec2 b = node->convertToWorldSpace(eng::Vec2(node->getContentSize().width, node->getContentSize().height));
    return eng::Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

} // namespace

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { game.runScene(scene); }

    // Declared before the scene, so the harness is constructed first and destroyed last.
    GameHarness game;
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    Clicks clicks;
};

TEST_F(WidgetsTest, APressedScaleButtonShowsItsPictureScaledAboutTheCentre) {
    struct Case { float scale; float width, height; };
    // The expected sizes are the picture times the scale, for example 200 x 0.9 = 180 and 100 x
    // 0.9 = 90.
    for (Case c : {Case{0.9f, 180, 90}, Case{1.1f, 220, 110}, Case{1.0f, 200, 100}}) {
        SCOPED_TRACE(c.scale);
        auto button = ScaleButton::create(picture(), picture(), clicks.callback(), c.scale);
        ASSERT_TRUE(button);
        button->setPosition(375, 667);
        auto menu = eng::Menu::createWithItem(button);
        scene->addChild(menu);

        EXPECT_FALSE(button->getSelectedImage()->isVisible());
        game.touchDown(eng::Vec2(375, 667));
        ASSERT_TRUE(button->getSelectedImage()->isVisible());
        EXPECT_FALSE(button->getNormalImage()->isVisible());
        eng::Rect pressed = worldRect(button->getSelectedImage());
        EXPECT_NEAR(pressed.size.width, c.width, 0.01);
        EXPECT_NEAR(pressed.size.height, c.height, 0.01);
        EXPECT_NEAR(pressed.getMidX(), 375, 0.01);
        EXPECT_NEAR(pressed.getMidY(), 667, 0.01);
        game.touchUp(eng::Vec2(375, 667));
        // Takes the old button away, or it would still lie under the next pass's touch at the same
        // point.
        menu->removeFromParent();
    }
    EXPECT_EQ(clicks.count, 3);
}

TEST_F(WidgetsTest, AScaleButtonClicksOnlyWhenReleasedOnItAndNotWhenDisabled) {
    auto button = ScaleButton::create(picture(), picture(), picture(), clicks.callback(), 0.9f);
    button->setPosition(375, 667);
    scene->addChild(eng::Menu::createWithItem(button));

    game.touchDown(eng::Vec2(400, 680));
    // The press starts on the button, but (700, 1200) is beyond its edges at 475 and 717, so the
    // release must not click.
    game.touchMove(eng::Vec2(700, 1200));
    game.touchUp(eng::Vec2(700, 1200));
    EXPECT_EQ(clicks.count, 0);
    game.tap(eng::Vec2(400, 680));
    EXPECT_EQ(clicks.count, 1);

    button->setEnabled(false);
    EXPECT_TRUE(button->getDisabledImage()->isVisible());
    game.tap(eng::Vec2(400, 680));
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(WidgetsTest, AKivMenuLetsAPageViewUnderItBeDraggedFromAButton) {
    // Dragged along with its page, the button stays under the finger of a KivMenu's touch; the
    // touch was a swipe, so the button is not pressed by it.
    struct Case { bool passThrough; int pageAfterDrag; int clicks; };
    // Neither case clicks, for different reasons: under the engine menu the page stays put and the
    // finger ends at x 15, left of the button's edge at 275, while under KivMenu the button
    // travels with the page and the swipe itself cancels the click.
    for (Case c : {Case{false, 0, 0}, Case{true, 1, 0}}) {
        Clicks clicks;
        SCOPED_TRACE(c.passThrough ? "KivMenu" : "engine menu");
        auto pages = eng::PageView::create();
        pages->setContentSize(eng::Size(750, 1334));
        auto first = eng::Node::create();
        auto button = ScaleButton::create(picture(), picture(), clicks.callback(), 0.9f);
        button->setPosition(375, 667);
        eng::Ptr<eng::Menu> menu = c.passThrough ? eng::Ptr<eng::Menu>(KivMenu::createWithItems(button))
                                                 : eng::Menu::createWithItem(button);
        first->addChild(menu);
        pages->addPage(first);
        pages->addPage(eng::Node::create());
        scene->addChild(pages);

        game.touchDown(eng::Vec2(375, 667));
        EXPECT_TRUE(button->isSelected());
        // Eighteen moves of 20 points, with a frame after each, so the page view sees a gradual
        // drag and not one jump.
        for (float x = 355; x >= 15; x -= 20) {
            game.touchMove(eng::Vec2(x, 667));
            game.runFrames(1);
        }
        game.touchUp(eng::Vec2(15, 667));
        // Gives the page time to settle before its index is read.
        game.advance(0.5);
        EXPECT_EQ(pages->getCurrentPageIndex(), c.pageAfterDrag);
        EXPECT_EQ(clicks.count, c.clicks);
        pages->removeFromParent();
    }
}

TEST_F(WidgetsTest, AKivMenuRefusesTouchesThatBeginOnItsLimitNode) {
    // The bar covers y 0 to 200, which holds the whole first button (50 to 150) and leaves the
    // second, from 617 up, clear of it.
    auto bar = eng::LayerColor::create(eng::Color4B(0, 0, 0, 255), 750, 200);
    scene->addChild(bar);
    auto inside = ScaleButton::create(picture(), picture(), clicks.callback(), 0.9f);
    inside->setPosition(375, 100);
    Clicks outsideClicks;
    auto outside = ScaleButton::create(picture(), picture(), outsideClicks.callback(), 0.9f);
    outside->setPosition(375, 667);
    auto menu = KivMenu::createWithItems(inside, outside);
    scene->addChild(menu);

    game.tap(eng::Vec2(375, 100));
    EXPECT_EQ(clicks.count, 1); // no limit yet
    menu->setTouchlimit(bar.get());
    game.tap(eng::Vec2(375, 100));
    game.tap(eng::Vec2(375, 667));
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(outsideClicks.count, 1);
    // Null lifts the limit, and the same tap that was refused counts again.
    menu->setTouchlimit(nullptr);
    game.tap(eng::Vec2(375, 100));
    EXPECT_EQ(clicks.count, 2);
}
