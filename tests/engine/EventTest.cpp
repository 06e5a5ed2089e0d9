/*
 * Checks in which order the event dispatcher offers touches and keys to listeners, and when a
 * listener stops hearing them. The fixture runs an empty scene in a test harness; tests bind
 * listeners to nodes or to fixed priorities, send input through the harness and compare what the
 * handlers recorded. Whole lists are compared, so a call too many, a missing call and a wrong
 * order all fail. Listeners made by the fixture's helper write to one shared log, which a test
 * clears before a second round. Several tests change nodes or listeners from inside a handler,
 * which the dispatcher must survive while it is still delivering.
 */
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

class EventTest : public ::testing::Test {
protected:
    // Declared first so that it is constructed before the scene and the dispatcher lookup, and
    // destroyed after them.
    eng::testing::Harness harness;
    Ptr<Scene> scene = Scene::create();
    // Borrowed from the Director, not owned by the fixture.
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    std::vector<std::string> log;

    void SetUp() override { harness.runScene(scene); }

    // A listener that logs "<name> <phase>" and claims the touch when `claims`.
    Ptr<EventListenerTouchOneByOne> listener(const std::string& name, bool claims = true, bool swallow = false) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // `name` and `claims` are copied because the handler runs long after this call has
        // returned. The value returned decides whether this listener hears the rest of the touch.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        return l;
    }

    // Adds a layer whose listener claims touches, to `parent` or else to the scene. The pointer
    // returned does not own the layer: it is good only while the layer stays in the tree.
    Node* layerWithListener(const std::string& name, int z, bool swallow, Node* parent = nullptr) {
        auto layer = Layer::create();
        (parent ? parent : scene.get())->addChild(layer, z);
        dispatcher->addEventListenerWithSceneGraphPriority(listener(name, true, swallow), layer);
        return layer;
    }
};

} // namespace

TEST_F(EventTest, TheFrontMostNodeHearsFirstAndSwallowingStopsTheTouchThere) {
    // Added in the order back, front, middle, so the expected order can come only from z and not
    // from the order of adding.
    layerWithListener("back", 0, false);
    layerWithListener("front", 2, false);
    Node* middle = layerWithListener("middle", 1, false);
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "middle began", "back began", "front ended",
                                             "middle ended", "back ended"}));

    log.clear();
    // The panel's z of 1 counts only among the children of `middle`. It therefore stays behind
    // `front`, which has z 2 in the scene, and ahead of its own parent. As it swallows the touch,
    // `middle` and `back` hear neither the beginning nor the end.
    layerWithListener("panel", 1, true, middle); // above `middle`, below `front`
    harness.tap(Vec2(100, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "panel began", "front ended", "panel ended"}));
}

TEST_F(EventTest, AmongSiblingsOfEqualZTheLaterAddedIsInFront) {
    layerWithListener("first", 0, false);
    layerWithListener("second", 0, false);
    harness.touchDown(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"second began", "first began"}));
}

TEST_F(EventTest, FixedPriorityListenersComeFirstLowerNumberFirst) {
    // A high z does not help against fixed priorities: this listener still comes after the one
    // with number 10.
    layerWithListener("graph", 5, false);
    dispatcher->addEventListenerWithFixedPriority(listener("fixed 10"), 10);
    dispatcher->addEventListenerWithFixedPriority(listener("fixed -1"), -1);
    harness.touchDown(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"fixed -1 began", "fixed 10 began", "graph began"}));
}

TEST_F(EventTest, ATouchWhoseBeganReturnsFalseGetsNoMoveOrEnd) {
    auto layer = Layer::create();
    scene->addChild(layer);
    dispatcher->addEventListenerWithSceneGraphPriority(listener("refuser", false), layer);
    harness.touchDown(Vec2(5, 5));
    // The move and the release are really sent, so the single log entry shows that both were
    // withheld from the listener.
    harness.touchMove(Vec2(50, 5));
    harness.touchUp(Vec2(50, 5));
    EXPECT_EQ(log, std::vector<std::string>{"refuser began"});
}

TEST_F(EventTest, TheTouchCarriesItsStartPreviousAndCurrentPoints) {
    auto l = EventListenerTouchOneByOne::create();
    std::vector<Vec2> seen;
    l->onTouchBegan = [](Touch*, Event*) { return true; };
    l->onTouchMoved = [&](Touch* t, Event*) {
        // Overwritten by each move, so the second one is what remains: start (10, 10), previous
        // (20, 15), current (25, 35) and the difference between the last two, (5, 20).
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    harness.touchDown(Vec2(10, 10));
    harness.touchMove(Vec2(20, 15));
    harness.touchMove(Vec2(25, 35));
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(10, 10), Vec2(20, 15), Vec2(25, 35), Vec2(5, 20)}));
}

TEST_F(EventTest, AListenerBoundToANodeWorksOnlyWhileTheNodeIsOnStageAndNotPaused) {
    auto layer = Layer::create();
    // Bound before the layer is in the scene: registering is allowed then, but the tap below
    // reaches nobody.
    dispatcher->addEventListenerWithSceneGraphPriority(listener("layer"), layer);
    harness.tap(Vec2(1, 1));
    EXPECT_TRUE(log.empty());

    scene->addChild(layer);
    harness.tap(Vec2(1, 1));
    // One tap logs two entries, began and ended. The count staying at 2 further down shows that
    // the paused layer heard nothing.
    EXPECT_EQ(log.size(), 2u);

    layer->pause();
    harness.tap(Vec2(1, 1));
    EXPECT_EQ(log.size(), 2u);
    layer->resume();

    // Destroying the node unregisters its listener.
    layer->removeFromParent();
    // The tree let go of the layer one line above and this drops the test's own handle, so the
    // layer is destroyed here. The count of 0 also shows that the registration did not keep it
    // alive.
    layer = nullptr;
    EXPECT_EQ(dispatcher->getListenerCount(), 0u);
}

TEST_F(EventTest, HandlersMayRemoveOtherListenersAndNodesMidDispatch) {
    Node* back = layerWithListener("back", 0, false);
    auto l = listener("front");
    auto layer = Layer::create();
    scene->addChild(layer, 1);
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("front began");
        if (back) back->removeFromParent(); // the listener behind goes with its node
        // The handler runs again on later taps, when the back layer is gone; the null keeps it
        // from using a dead pointer.
        back = nullptr;
        return true;
    };
    dispatcher->addEventListenerWithSceneGraphPriority(l, layer);
    harness.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "front ended"}));

    log.clear();
    l->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("front ended");
        // The listener removes itself while its own handler runs; the local `l` keeps the object
        // alive meanwhile. Of the two taps below only the first is heard.
        dispatcher->removeEventListener(l.get());
    };
    harness.tap(Vec2(1, 1));
    harness.tap(Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "front ended"}));
}

TEST_F(EventTest, EachFingerIsDispatchedOnItsOwn) {
    auto l = EventListenerTouchOneByOne::create();
    std::vector<int> ended;
    // Finger 2 is refused and finger 7 never began, so only finger 1 is told of its end. The
    // active count of 0 shows that neither of the odd ones leaves a touch behind.
    l->onTouchBegan = [](Touch* t, Event*) { return t->getId() != 2; };
    l->onTouchEnded = [&](Touch* t, Event*) { ended.push_back(t->getId()); };
    dispatcher->addEventListenerWithFixedPriority(l, 1);
    harness.touchDown(Vec2(1, 1), 1);
    harness.touchDown(Vec2(2, 2), 2);
    harness.touchUp(Vec2(2, 2), 2);
    harness.touchUp(Vec2(1, 1), 1);
    harness.touchUp(Vec2(1, 1), 7); // never went down
    EXPECT_EQ(ended, std::vector<int>{1});
    EXPECT_EQ(dispatcher->getActiveTouchCount(), 0u);
}

TEST_F(EventTest, TheBackKeyIsCodeSixAndReachesKeyboardListeners) {
    EXPECT_EQ(static_cast<int>(EventKeyboard::KeyCode::KEY_BACK), 6);
    auto layer = Layer::create();
    scene->addChild(layer);
    auto keys = EventListenerKeyboard::create();
    std::vector<std::string> seen;
    keys->onKeyPressed = [&](EventKeyboard::KeyCode code, Event*) {
        seen.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        seen.push_back("released " + std::to_string(static_cast<int>(code)));
        // The listener goes off stage with its layer, so the second press of the key adds nothing
        // to `seen`. The local `layer` still holds the node, so it is not destroyed under the
        // running handler.
        layer->removeFromParent(); // a back handler closing its own panel
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, layer);
    harness.pressBack();
    harness.pressBack();
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed 6", "released 6"}));
}

TEST_F(EventTest, AClaimantBehindOneThatSwallowsTheEndIsToldTheTouchWasCancelled) {
    // The front one lets the touch pass when it begins and keeps its end (a tip closing).
    auto front = listener("front");
    // Captures the raw pointer: an owning one inside the listener's own handler would make the
    // listener keep itself alive.
    front->onTouchEnded = [this, raw = front.get()](Touch*, Event*) {
        log.push_back("front ended");
        // By now `back` has claimed the touch and heard its move. Swallowing the end must not
        // leave it waiting, so it gets a cancel in place of the end.
        raw->setSwallowTouches(true);
    };
    auto layer = Layer::create();
    scene->addChild(layer, 2);
    dispatcher->addEventListenerWithSceneGraphPriority(front, layer);
    Node* back = layerWithListener("back", 1, false);
    auto cancelled = listener("back");
    cancelled->onTouchCancelled = [this](Touch*, Event*) { log.push_back("back cancelled"); };
    // layerWithListener has already bound a listener without a cancel handler. It is taken off
    // first, or "back began" would be logged twice.
    dispatcher->removeEventListenersForTarget(back);
    dispatcher->addEventListenerWithSceneGraphPriority(cancelled, back);

    harness.touchDown(Vec2(100, 100));
    harness.touchMove(Vec2(110, 100));
    harness.touchUp(Vec2(110, 100));
    EXPECT_EQ(log, (std::vector<std::string>{"front began", "back began", "front moved", "back moved", "front ended",
                                             "back cancelled"}));
}
