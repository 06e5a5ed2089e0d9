/*
 * Drives node timers and per-frame updates through a harness that advances the clock in fixed
 * steps of 0.02 s, so each firing can be pinned to an exact frame. The fixture runs a scene with
 * one node in it, and callbacks write the frame number or a label into a list that is compared
 * after advancing. The frame counter keeps running for the whole test, so checks made later on
 * work from a frame number saved earlier.
 */
#include "engine/platform/Director.h"
#include "engine/platform/Scheduler.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

class SchedulerTest : public ::testing::Test {
protected:
    // Declared first, so the harness is set up before the scene and node are created and is
    // destroyed after them.
    eng::testing::Harness harness;
    Ptr<Scene> scene = Scene::create();
    Ptr<Node> node = Node::create();
    std::vector<int> firedOn; // frame numbers, 1-based

    void SetUp() override {
        harness.runScene(scene);
        scene->addChild(node);
    }

    int frame() const { return static_cast<int>(Director::getInstance()->getTotalFrames()); }
    // The callback ignores the time it is given and notes only the frame. It holds a pointer to
    // the fixture, so it must not run after the fixture is gone.
    std::function<void(float)> recorder() {
        return [this](float) { firedOn.push_back(frame()); };
    }
};

} // namespace

TEST_F(SchedulerTest, ARepeatingTimerFiresOnTheFramesItsIntervalIsReachedWithoutDrift) {
    std::vector<float> dts;
    node->schedule([&](float dt) {
        firedOn.push_back(frame());
        dts.push_back(dt);
    }, 0.03f, "tick");
    harness.advance(1.0);

    // The rule: whole microseconds; a fire subtracts one interval and the rest carries over.
    // So after frame n (n × 20 000 µs) it has fired floor(n × 20 000 / 30 000) times.
    std::vector<int> expected;
    // Integer division counts the fires due by frame n. Frame 1 gives 0, frame 2 gives 40 000 / 30
    // 000 = 1 and frame 3 gives 2, so both of those fire, while frame 4 still gives 2 and is
    // silent. Frame 50 gives 33.
    for (int n = 1; n <= 50; ++n)
        if (n * 20000 / 30000 > (n - 1) * 20000 / 30000) expected.push_back(n);
    EXPECT_EQ(firedOn, expected);
    EXPECT_EQ(firedOn.size(), 33u);
    // A timer with an interval is handed that interval, not the time that really passed since its
    // last call.
    for (float dt : dts) EXPECT_EQ(dt, 0.03f);
}

TEST_F(SchedulerTest, OneShotAndCountedTimersFireTheRightNumberOfTimes) {
    node->scheduleOnce(recorder(), 0.1f, "once");
    harness.advance(1.0);
    EXPECT_EQ(firedOn, std::vector<int>{5});
    EXPECT_FALSE(node->isScheduled("once"));

    firedOn.clear();
    // The clock has already run for a second, so the frames are noted relative to this one.
    int start = frame();
    // After 0.1 s, then every 0.04 s, three times in all.
    node->schedule([&](float) { firedOn.push_back(frame() - start); }, 0.04f, 2, 0.1f, "counted");
    harness.advance(1.0);
    // The count of 2 means repeats after the first call. The delay of 0.1 s is 5 frames, then each
    // 0.04 s is 2 more.
    EXPECT_EQ(firedOn, (std::vector<int>{5, 7, 9}));
}

TEST_F(SchedulerTest, PerFrameCallbacksGetTheFrameTimeAndRunInAStableOrder) {
    std::vector<std::string> order;
    auto other = Node::create();
    scene->addChild(other);
    node->schedule([&](float dt) {
        EXPECT_EQ(dt, 0.02f);
        order.push_back("a");
    }, "a");
    other->schedule([&](float) { order.push_back("b"); }, "b");
    node->schedule([&](float) { order.push_back("c"); }, "c");
    // Per-frame updates come before keyed timers, lower priority first.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // The target is only an identity here, so any distinct address will do. The later priority is
    // registered first, to show that priority decides and not the order of the calls.
    scheduler->scheduleUpdate([&](float) { order.push_back("late"); }, this, 5, false);
    scheduler->scheduleUpdate([&](float) { order.push_back("early"); }, &order, -5, false);
    harness.runFrames(2);
    // The callback of the other node runs between the two of the first, so keyed timers follow the
    // order of scheduling and are not grouped by node.
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "a", "b", "c", "early", "late", "a", "b", "c"}));
    // These callbacks refer to the local list and belong to no node, so they are removed before
    // the list goes out of scope.
    scheduler->unscheduleAllForTarget(this);
    scheduler->unscheduleAllForTarget(&order);
}

TEST_F(SchedulerTest, ATimerMayUnscheduleOrRescheduleItselfFromItsCallback) {
    int calls = 0;
    node->schedule([&](float) {
        if (++calls == 3) node->unschedule("self");
    }, "self");
    harness.advance(0.2);
    EXPECT_EQ(calls, 3);

    // A chain of one-shots under one key, each scheduling the next.
    int links = 0;
    // The function captures itself by reference so that it can pass itself on, and must therefore
    // outlive the whole chain.
    std::function<void(float)> next = [&](float) {
        // The new timer takes the key of the one now firing. Clearing up the finished one-shot
        // must not remove its successor, or the chain would stop at one link.
        if (++links < 4) node->scheduleOnce(next, 0.04f, "chain");
    };
    node->scheduleOnce(next, 0.04f, "chain");
    harness.advance(1.0);
    EXPECT_EQ(links, 4);
}

TEST_F(SchedulerTest, TimersAddedDuringAFrameStartCountingWithTheNextOne) {
    int inner = 0;
    // The outer timer has no delay and fires in the first frame. The inner one is added during
    // that frame and has to wait for the second.
    node->scheduleOnce([&](float) { node->schedule([&](float) { ++inner; }, "added"); }, 0, "adder");
    harness.runFrames(1);
    EXPECT_EQ(inner, 0);
    harness.runFrames(1);
    EXPECT_EQ(inner, 1);
}

TEST_F(SchedulerTest, PausedTimersKeepTheirTimeAndResumeWhereTheyStopped) {
    node->schedule(recorder(), 0.1f, "t");
    harness.advance(0.06);
    node->pause();
    harness.advance(1.0);
    EXPECT_TRUE(firedOn.empty());
    node->resume();
    // Three frames used up 0.06 s before the pause, so 0.04 s, or two frames, are left. The second
    // spent paused adds nothing to the timer, though the frame counter moved on.
    int resumedAt = frame();
    harness.advance(0.04);
    EXPECT_EQ(firedOn, std::vector<int>{resumedAt + 2});
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyReplacesItsTiming) {
    node->schedule(recorder(), 0.1f, "t");
    harness.advance(0.06);
    node->schedule(recorder(), 0.2f, "t");
    harness.advance(0.18);
    // Since the replacement 0.18 s have passed. Had the earlier 0.06 s been kept, the total of
    // 0.24 s would have passed the new interval, and the old timing would have fired as well.
    EXPECT_TRUE(firedOn.empty());
    harness.advance(0.02);
    EXPECT_EQ(firedOn.size(), 1u);
}

TEST_F(SchedulerTest, UpdateIsCalledEveryFrameUntilUnscheduled) {
    struct Counter : Node {
        int updates = 0;
        float total = 0;
        void update(float dt) override {
            ++updates;
            total += dt;
        }
    };
    auto counter = createWith<Counter>();
    scene->addChild(counter);
    counter->scheduleUpdate();
    harness.advance(0.5);
    // Half a second is 25 steps of 0.02 s. The summed time is compared with a tolerance because
    // adding floats rounds.
    EXPECT_EQ(counter->updates, 25);
    EXPECT_NEAR(counter->total, 0.5f, 1e-5f);
    counter->unscheduleUpdate();
    harness.advance(0.5);
    EXPECT_EQ(counter->updates, 25);
}
