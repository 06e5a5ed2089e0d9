// Scroll and page views driven by touches and frames through the Harness.

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/PageView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ScrollView.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

// Each test starts with an empty scene already running, so a view added to scene_ receives touches
// from harness_ and moves on with its frames.
class WidgetScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = Scene::create();
        harness_.runScene(scene_);
    }

    // A 750 × 1334 view onto content 4000 high, resting at the bottom (0 %: top).
    Ptr<ScrollView> addScrollView() {
        auto view = ScrollView::create();
        view->setContentSize(Size(750, 1334));
        view->setInnerContainerSize(Size(750, 4000));
        view->setDirection(ScrollView::Direction::VERTICAL);
        // The container's y runs from 1334 - 4000 = -2666 (top of the content showing) up to 0
        // (bottom showing), so this start leaves no way further up.
        view->setInnerContainerPosition(Vec2::ZERO);
        scene_->addChild(view);
        return view;
    }

    // Down, then `steps` moves one frame apart, then up at the last point.
    void drag(const Vec2& from, const Vec2& to, int steps) {
        // A frame runs before each move, so the moves are spread over time and the drag has a
        // speed: the same distance in fewer steps is a quicker swipe. No frame runs between the
        // last move and the lift, so the finger does not rest. At i == steps the fraction is 1, so
        // the last move already lands on `to` and the lift adds no distance. Pass at least one
        // step, or the touch goes down and up with no move.
        harness_.touchDown(from);
        for (int i = 1; i <= steps; ++i) {
            harness_.runFrames(1);
            harness_.touchMove(from + (to - from) * (float(i) / steps));
        }
        harness_.touchUp(to);
    }

    eng::testing::Harness harness_;
    Ptr<Scene> scene_;
};

constexpr float kLowest = 1334 - 4000; // the container's y with the top of the content showing

TEST_F(WidgetScrollViewTest, DragMovesTheContentWithTheFingerAndStopsAtTheEnds) {
    auto view = addScrollView();
    harness_.touchDown(Vec2(300, 600));
    // The finger goes from y 600 to 500 and the container follows by the same 100 points, from 0
    // to -100.
    harness_.touchMove(Vec2(320, 500));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -100);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0) << "vertical views ignore sideways moves";
    // Without bounce the bottom end holds.
    harness_.touchMove(Vec2(320, 900));
    // The finger rose 400 points from 500, which would put the container at 300; the end at 0
    // holds it.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    harness_.runFrames(10);
    harness_.touchUp(Vec2(320, 900));
    harness_.advance(1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
}

TEST_F(WidgetScrollViewTest, BouncePullsPastTheEndAndSpringsBack) {
    auto view = addScrollView();
    view->setBounceEnabled(true);
    harness_.touchDown(Vec2(300, 600));
    harness_.touchMove(Vec2(300, 800));
    float pulled = view->getInnerContainerPosition().y;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 200) << "past the end the content lags the finger";
    // The finger stays still for ten frames before it lifts, so the way back is due to the bounce
    // and not to the speed of the pull.
    harness_.runFrames(10);
    harness_.touchUp(Vec2(300, 800));
    // Five frames catch the return midway: lower than where the pull left it, but not yet at 0.
    // This tells a gradual spring from a jump.
    harness_.runFrames(5);
    EXPECT_GT(view->getInnerContainerPosition().y, 0);
    EXPECT_LT(view->getInnerContainerPosition().y, pulled);
    harness_.advance(1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(WidgetScrollViewTest, ScrollToPercentEndsOnItsTargetAfterTheGivenTime) {
    auto view = addScrollView();
    struct Case {
        float percent, expectedY;
    };
    // The target is kLowest * (1 - percent / 100): 25 gives -2666 * 0.75 = -1999.5. The -10 case
    // is taken as 0 percent and ends at -2666.
    for (Case c : {Case{0, kLowest}, Case{50, kLowest / 2}, Case{100, 0}, Case{25, kLowest * 0.75f}, Case{-10, kLowest}}) {
        SCOPED_TRACE(c.percent);
        // A common start away from both ends makes the cases travel in both directions: 1000
        // points up for 100 percent, 1666 down for 0 percent.
        view->setInnerContainerPosition(Vec2(0, -1000));
        view->scrollToPercentVertical(c.percent, 1, true);
        harness_.advance(0.5);
        // For 100 percent the way is 1000 points, so after half the time the container must have
        // covered more than 500 without having arrived. Absolute distances from -1000 let the same
        // check serve both directions.
        float halfway = view->getInnerContainerPosition().y;
        if (c.expectedY != -1000) {
            // Attenuated: more than half the way in the first half of the time.
            EXPECT_GT(std::abs(halfway + 1000), std::abs(c.expectedY + 1000) * 0.5f);
            EXPECT_NE(halfway, c.expectedY);
        }
        harness_.advance(0.5);
        EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, c.expectedY);
        EXPECT_NEAR(view->getScrolledPercentVertical(), std::clamp(c.percent, 0.f, 100.f), 1e-3);
    }
    // No frame runs between the jump and the check, so the jump has to take effect at once.
    view->jumpToTop();
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, kLowest);
}

TEST_F(WidgetScrollViewTest, FlickGlidesOnAndComesToRestInsideTheBounds) {
    auto view = addScrollView();
    view->setInnerContainerPosition(Vec2(0, -2000));
    // Four moves of 50 points take the container from -2000 to -2200 while the finger is down;
    // movement past that point comes from the glide.
    drag(Vec2(300, 700), Vec2(300, 500), 4); // 200 points in 0.08 s
    float released = view->getInnerContainerPosition().y;
    EXPECT_FLOAT_EQ(released, -2200);
    harness_.advance(0.2);
    EXPECT_LT(view->getInnerContainerPosition().y, released - 50);
    harness_.advance(3);
    EXPECT_FALSE(view->isScrolling());
    // The release leaves 466 points down to kLowest at -2666, and the glide may use them up but
    // must not pass the end.
    EXPECT_GE(view->getInnerContainerPosition().y, kLowest);

    // A finger that rests before lifting does not flick.
    drag(Vec2(300, 700), Vec2(300, 650), 1);
    // Read straight after a quick release, when the view may still be gliding. The next touch has
    // to stop that glide, because the position expected at the end is counted from this value.
    float before = view->getInnerContainerPosition().y;
    harness_.touchDown(Vec2(300, 700));
    harness_.runFrames(1);
    harness_.touchMove(Vec2(300, 650));
    harness_.runFrames(10);
    harness_.touchUp(Vec2(300, 650));
    harness_.advance(1);
    // Just the 50 points of the second drag are added. The max covers a first glide that started
    // less than 50 points above the lower end.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, std::max(before - 50, kLowest));
}

TEST_F(WidgetScrollViewTest, ChildrenGoIntoTheContainerAndAreClippedToTheView) {
    auto view = ScrollView::create();
    view->setContentSize(Size(400, 400));
    view->setPosition(Vec2(100, 100));
    view->setInnerContainerSize(Size(400, 1000));
    scene_->addChild(view);
    auto red = LayerColor::create(Color4B(255, 0, 0, 255), 400, 1000);
    view->addChild(red);
    EXPECT_EQ(red->getParent(), view->getInnerContainer());
    // With the container at 0 the red layer would reach from y 100 to 1100 on screen, while the
    // view ends at 500. The pixel at y 700 therefore lies on the layer and is black because of the
    // clip alone.
    view->jumpToBottom();

    auto renderer = Renderer::createOffscreen(750, 1334);
    ASSERT_TRUE(renderer);
    renderer->beginFrame(Color4B(0, 0, 0, 255));
    renderer->renderScene(scene_.get());
    EXPECT_EQ(renderer->readPixelAtDesign(Vec2(300, 300)).r, 255) << "inside the view";
    EXPECT_EQ(renderer->readPixelAtDesign(Vec2(300, 700)).r, 0) << "content above the view is clipped";
    EXPECT_EQ(renderer->readPixelAtDesign(Vec2(300, 60)).r, 0);

    // Removal goes through the view as adding did, although the child's parent is the inner
    // container.
    view->removeChild(red.get());
    EXPECT_EQ(red->getParent(), nullptr);
}

TEST_F(WidgetScrollViewTest, TouchesOutsideTheViewAreLeftAlone) {
    auto view = ScrollView::create();
    view->setContentSize(Size(400, 400));
    view->setInnerContainerSize(Size(400, 1000));
    // Halfway between the ends at -600 and 0, so neither end could hide a move. The view stays at
    // the origin and is 400 wide, which puts a touch at x 600 beside it.
    view->setInnerContainerPosition(Vec2(0, -300));
    scene_->addChild(view);
    harness_.touchDown(Vec2(600, 200));
    harness_.touchMove(Vec2(600, 100));
    harness_.touchUp(Vec2(600, 100));
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -300);
}

// --- page view ----------------------------------------------------------------------------

class WidgetPageViewTest : public WidgetScrollViewTest {
protected:
    // Pages lie side by side, 400 points apart, so page i shows with the container at x = -400 *
    // i. The listener is shared: turns_ adds up the events of all views a test makes here.
    Ptr<PageView> addPageView(int pages) {
        auto view = PageView::create();
        view->setContentSize(Size(400, 600));
        view->setPosition(Vec2(175, 300));
        for (int i = 0; i < pages; ++i) {
            auto page = Node::create();
            page->setContentSize(Size(400, 500));
            view->addPage(page);
        }
        view->addEventListener([this](Ref*, PageView::EventType) { ++turns_; });
        scene_->addChild(view);
        return view;
    }
    int turns_ = 0;
};

TEST_F(WidgetPageViewTest, SwipesTurnOnePageShortDragsSpringBack) {
    auto view = addPageView(4);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(view->getPages()[2]->getPositionX(), 800);

    drag(Vec2(500, 500), Vec2(300, 500), 10); // half a page to the left
    // The index changes on release, before the page has finished moving; the half second after it
    // lets the container arrive.
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    harness_.advance(0.5);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);
    EXPECT_EQ(turns_, 1);

    // 40 points in ten moves is 4 a frame: too short and too slow to turn. The later 80 points in
    // two moves are 40 a frame, and there the speed turns the page although the distance is less
    // than half a page.
    drag(Vec2(300, 500), Vec2(340, 500), 10); // a tenth, slowly
    harness_.advance(0.5);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);

    drag(Vec2(300, 500), Vec2(380, 500), 2); // a fifth, quickly: back to page 0
    harness_.advance(0.5);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    drag(Vec2(300, 500), Vec2(500, 500), 5); // nothing left of page 0
    harness_.advance(0.5);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    // Two turns for four drags: a page that springs back, or a swipe before the first page,
    // reports no event.
    EXPECT_EQ(turns_, 2);
}

TEST_F(WidgetPageViewTest, TurningByIndexClampsAndEndsOnThePage) {
    auto empty = addPageView(0);
    // A view without pages has index -1, and asking it for a page leaves that unchanged.
    EXPECT_EQ(empty->getCurrentPageIndex(), -1);
    empty->scrollToPage(2);
    EXPECT_EQ(empty->getCurrentPageIndex(), -1);

    auto view = addPageView(4);
    view->scrollToPage(3);
    EXPECT_EQ(view->getCurrentPageIndex(), 3);
    harness_.advance(PageView::kTurnSeconds);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -1200);
    // An index past the end is brought back to the last page, here 3 of 0 to 3.
    view->scrollToPage(9);
    EXPECT_EQ(view->getCurrentPageIndex(), 3);
    view->setCurrentPageIndex(1);
    // Checked without running a frame: setCurrentPageIndex moves the container at once, where
    // scrollToPage takes kTurnSeconds.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -400);
    EXPECT_EQ(turns_, 2);
}

// A button menu that lets touches through, as buttons on pages use.
class PassThroughMenu : public Menu {
public:
    // The listener is touched after initWithArray has succeeded; a failed init gives an empty Ptr.
    // With swallowing off, a touch on a button also reaches the page view, which can then follow
    // it as a swipe.
    static Ptr<PassThroughMenu> create() {
        Ptr<PassThroughMenu> menu(new PassThroughMenu());
        if (!menu->initWithArray({})) return {};
        menu->touchListener_->setSwallowTouches(false);
        return menu;
    }
};

TEST_F(WidgetPageViewTest, DraggingFromAPassThroughButtonAlsoTurnsThePage) {
    auto view = addPageView(2);
    int taps = 0;
    auto menu = PassThroughMenu::create();
    auto button = Node::create();
    button->setContentSize(Size(100, 100));
    auto item = MenuItemSprite::create(button, Node::create(), [&](Ref*) { ++taps; });
    item->setPosition(Vec2(200, 250));
    menu->addChild(item);
    view->getPages()[0]->addChild(menu);

    // The view's corner (175, 300) plus the item's place on the page (200, 250) gives (375, 550),
    // where the drag below starts too.
    harness_.tap(Vec2(175 + 200, 300 + 250));
    EXPECT_EQ(taps, 1);
    drag(Vec2(375, 550), Vec2(175, 550), 10);
    harness_.advance(0.5);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
}

TEST_F(WidgetScrollViewTest, AButtonScrolledOutOfTheViewCannotBePressedWhereItWouldBe) {
    auto view = ScrollView::create();
    view->setContentSize(Size(400, 400));
    view->setInnerContainerSize(Size(400, 1000));
    view->setPosition(Vec2(100, 100));
    scene_->addChild(view);
    int taps = 0;
    auto button = Node::create();
    button->setContentSize(Size(100, 100));
    auto item = MenuItemSprite::create(button, Node::create(), [&](Ref*) { ++taps; });
    item->setPosition(Vec2(200, 50));  // near the content's bottom, below the view at first
    auto menu = Menu::create(item);
    menu->setPosition(Vec2::ZERO);
    view->addChild(menu);

    const Vec2 hidden = item->convertToWorldSpace(Vec2(50, 50));
    // The view's lower edge is at y 100, so this makes sure the button really starts out clipped
    // before the tap is tried.
    ASSERT_LT(hidden.y, 100);
    harness_.tap(hidden);
    EXPECT_EQ(taps, 0) << "clipped away, it takes no touch";
    view->jumpToBottom();
    // The point is worked out again because the jump moved the button along with the container.
    harness_.tap(item->convertToWorldSpace(Vec2(50, 50)));
    EXPECT_EQ(taps, 1) << "scrolled into sight, it works";
}

} // namespace

TEST_F(WidgetPageViewTest, ATouchThatMovesLikeASwipeIsNoTapEvenWhenItEndsOnTheButton) {
    auto view = addPageView(2);
    int taps = 0;
    auto menu = PassThroughMenu::create();
    auto button = Node::create();
    // At 300 points wide, the button still lies under a finger that moved 60 points from its
    // middle, so leaving the button cannot be the reason why the drag gives no tap.
    button->setContentSize(Size(300, 100));
    auto item = MenuItemSprite::create(button, Node::create(), [&](Ref*) { ++taps; });
    item->setPosition(Vec2(200, 300));
    menu->addChild(item);
    view->getPages()[0]->addChild(menu);
    const Vec2 centre(175 + 200, 300 + 300);

    // A finger that trembles within the slop still taps.
    drag(centre, centre + Vec2(Menu::kTapSlop - 4, 3), 2);
    EXPECT_EQ(taps, 1);
    // A drag: the page, and with it the button, is under the finger when it lifts.
    drag(centre, centre + Vec2(-60, 0), 6);
    EXPECT_EQ(taps, 1) << "a drag pressed the button";
}
