/*
 * Steps a node's actions through a headless harness at 0.02 s a frame and checks where they leave
 * the node. The fixture puts a fresh scene on stage, onStage() adds nodes to it, and runAction()
 * hands over an action that moves only when the harness runs frames. Times are therefore chosen to
 * fall on known frames, such as 0.1 s for five. End states are compared exactly, while most values
 * read in mid-curve get a small tolerance.
 */
#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

class ActionTest : public ::testing::Test {
protected:
    // Declared before the scene, so it is constructed first and destroyed last.
    eng::testing::Harness harness;
    Ptr<Scene> scene = Scene::create();

    void SetUp() override { harness.runScene(scene); }

    // The node is already in the running scene when it is returned. The caller's Ptr keeps it
    // alive even after an action has taken it out of its parent.
    Ptr<Node> onStage() {
        auto n = Node::create();
        scene->addChild(n);
        return n;
    }
};

// One row of the end-state table. `prepare` sets the node's starting state before `make` builds
// the action, and `check` runs once the action has gone.
struct EndStateCase {
    const char* name;
    std::function<void(Node*)> prepare;
    std::function<Ptr<Action>()> make;
    // Must repeat the time given inside `make`, because the frame count is worked out from it. The
    // rows use whole multiples of 0.02 s, so the end falls on a frame.
    float duration;
    std::function<void(Node*)> check;
};

} // namespace

TEST_F(ActionTest, EveryTimedActionEndsExactlyOnItsEndStateWhenItsTimeIsUp) {
    auto none = [](Node*) {};
    std::vector<EndStateCase> cases = {
        {"MoveTo", none, [] { return MoveTo::create(0.3f, Vec2(0.7f, 133.3f)); }, 0.3f,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.7f, 133.3f)); }},
        {"MoveBy", [](Node* n) { n->setPosition(0.1f, 0.2f); }, [] { return MoveBy::create(0.06f, Vec2(0.6f, 0.3f)); },
         0.06f, [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(0.1f, 0.2f) + Vec2(0.6f, 0.3f)); }},
        {"ScaleTo", none, [] { return ScaleTo::create(0.1f, 0.3f, 1.7f); }, 0.1f,
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.3f); EXPECT_EQ(n->getScaleY(), 1.7f); }},
        {"ScaleBy", [](Node* n) { n->setScale(2); }, [] { return ScaleBy::create(0.1f, 1.5f); }, 0.1f,
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 3.0f); EXPECT_EQ(n->getScaleY(), 3.0f); }},
        {"RotateTo the short way", [](Node* n) { n->setRotation(350); }, [] { return RotateTo::create(0.2f, 10); }, 0.2f,
         [](Node* n) { EXPECT_EQ(n->getRotation(), 10); }},
        {"RotateBy", [](Node* n) { n->setRotation(30); }, [] { return RotateBy::create(0.2f, -400); }, 0.2f,
         [](Node* n) { EXPECT_EQ(n->getRotation(), -370); }},
        {"JumpBy", [](Node* n) { n->setPosition(5, 5); }, [] { return JumpBy::create(0.5f, Vec2(100, 0), 80, 3); }, 0.5f,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(105, 5)); }},
        {"JumpTo", [](Node* n) { n->setPosition(5, 5); }, [] { return JumpTo::create(0.5f, Vec2(-20, 40), 80, 2); }, 0.5f,
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(-20, 40)); }},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(0.1f); }, 0.1f,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", none, [] { return FadeOut::create(0.1f); }, 0.1f, [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"FadeTo", none, [] { return FadeTo::create(0.14f, 77); }, 0.14f, [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"EaseBackOut", none, [] { return EaseBackOut::create(MoveTo::create(0.2f, Vec2(33.3f, 0))); }, 0.2f,
         [](Node* n) { EXPECT_EQ(n->getPositionX(), 33.3f); }},
        {"EaseExponentialIn", none, [] { return EaseExponentialIn::create(MoveTo::create(0.2f, Vec2(33.3f, 0))); },
         0.2f, [](Node* n) { EXPECT_EQ(n->getPositionX(), 33.3f); }},
        {"EaseInOut", none, [] { return EaseInOut::create(ScaleTo::create(0.2f, 0.1f), 3); }, 0.2f,
         [](Node* n) { EXPECT_EQ(n->getScale(), 0.1f); }},
        {"EaseSineInOut", none, [] { return EaseSineInOut::create(FadeTo::create(0.2f, 1)); }, 0.2f,
         [](Node* n) { EXPECT_EQ(n->getOpacity(), 1); }},
    };
    for (const auto& c : cases) {
        // All rows share the assertions below, so the trace is what names the failing action.
        SCOPED_TRACE(c.name);
        // A new node for each row keeps the position, scale or opacity left by one action out of
        // the next.
        auto n = onStage();
        c.prepare(n);
        Action* action = n->runAction(c.make());
        ASSERT_NE(action, nullptr);
        // One frame short, the action is still running; on the frame its time is up it is done.
        int frames = static_cast<int>(c.duration / 0.02f + 0.5f);
        // Adding 0.5 before the cast rounds to the nearest frame, so a float quotient just under 7
        // for 0.14 s is not cut to 6. That row runs 6 frames here and its seventh below.
        harness.runFrames(frames - 1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
        harness.runFrames(1);
        EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
        c.check(n);
    }
}

// Each action is read part of the way through its time, where the curve and not the target decides
// the value. Half of 0.2 s puts a plain move at 50 of 100.
TEST_F(ActionTest, ProgressInTheMiddleFollowsEachCurve) {
    auto n = onStage();
    n->runAction(MoveTo::create(0.2f, Vec2(100, 0)));
    harness.advance(0.1);
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3f);

    auto jumper = onStage();
    jumper->runAction(JumpBy::create(0.2f, Vec2(100, 0), 40, 1));
    harness.advance(0.1);
    EXPECT_NEAR(jumper->getPositionY(), 40, 1e-3f); // the top of the hop

    auto easedIn = onStage();
    easedIn->runAction(EaseIn::create(MoveTo::create(0.2f, Vec2(100, 0)), 2));
    auto backIn = onStage();
    backIn->runAction(EaseBackIn::create(MoveTo::create(0.2f, Vec2(100, 0))));
    // Two frames are a fifth of the 0.2 s. With rate 2 the eased progress is 0.04, which is 4 of
    // the 100 units.
    harness.advance(0.04);
    EXPECT_NEAR(easedIn->getPositionX(), 4, 1e-3f); // (0.2)^2
    EXPECT_LT(backIn->getPositionX(), 0);           // pulls back first
}

// The steps add up to 0.08 s, four frames, but the first one ends in the middle of the third. The
// time left over in that frame has to go to the second move, or the sequence would finish late.
TEST_F(ActionTest, ASequenceOfAFiveAndAThreeHundredthsMoveEndsPreciselyOnItsTarget) {
    auto n = onStage();
    n->setPosition(300, 400);
    n->runAction(Sequence::create({MoveTo::create(0.05f, Vec2(320, 400)), MoveTo::create(0.03f, Vec2(300, 400))}));
    harness.runFrames(3);
    // The target is also the starting point, so this shows that the node really left. At 0.06 s it
    // is 0.01 s into the way back, near x = 313.3.
    EXPECT_NE(n->getPosition(), Vec2(300, 400));
    harness.runFrames(1);
    EXPECT_EQ(n->getPosition(), Vec2(300, 400));
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceRunsItsStepsInOrderAtTheirTimes) {
    auto n = onStage();
    std::vector<std::string> log;
    // `what` is captured by value because the parameter is gone when the callback runs; the log is
    // shared by reference.
    auto mark = [&](const char* what) { return CallFunc::create([&log, what] { log.push_back(what); }); };
    n->runAction(Sequence::create({mark("start"), DelayTime::create(0.1f), mark("a"), mark("b"),
                                   Sequence::create({DelayTime::create(0.04f), mark("nested")}), mark("end")}));
    // An instant step runs in the first frame, and that frame also counts towards the delay. "a"
    // and "b" are therefore due on frame 5, and the nested 0.04 s ends on frame 7.
    harness.runFrames(1);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    harness.runFrames(4);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "a", "b"}));
    harness.runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "a", "b", "nested", "end"}));
    // Further frames must not run a finished sequence again.
    harness.runFrames(5);
    EXPECT_EQ(log.size(), 5u);
}

TEST_F(ActionTest, SpawnRunsItsActionsTogetherForTheLongestDuration) {
    auto n = onStage();
    n->runAction(Spawn::create({MoveBy::create(0.1f, Vec2(50, 0)), FadeTo::create(0.2f, 0)}));
    harness.advance(0.1);
    EXPECT_EQ(n->getPositionX(), 50);
    // The fade is half done, and 255 / 2 is 127.5, so either rounding is accepted. The finished
    // move does not end the spawn, which still counts as one action.
    EXPECT_NEAR(n->getOpacity(), 128, 1);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    harness.advance(0.1);
    EXPECT_EQ(n->getOpacity(), 0);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
    auto n = onStage();
    int calls = 0;
    n->runAction(Repeat::create(Sequence::create({MoveBy::create(0.1f, Vec2(10, 0)), CallFunc::create([&] { ++calls; })}), 3));
    harness.advance(0.2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(n->getPositionX(), 20);
    // Only one round was left, so the second half of this 0.2 s must not start a fourth or move
    // the node past 30.
    harness.advance(0.2);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(n->getPositionX(), 30);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);

    // An instant action repeated runs all its rounds at once.
    int instant = 0;
    n->runAction(Repeat::create(CallFunc::create([&] { ++instant; }), 4));
    harness.runFrames(1);
    EXPECT_EQ(instant, 4);
}

TEST_F(ActionTest, RepeatForeverKeepsItsRhythmAndNeverEnds) {
    auto n = onStage();
    int beats = 0;
    n->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++beats; })})));
    harness.advance(1.0);
    EXPECT_EQ(beats, 10);
    // A 0.03 s round over 0.02 s frames carries its overshoot instead of drifting.
    auto m = onStage();
    int rounds = 0;
    m->runAction(RepeatForever::create(Sequence::create({DelayTime::create(0.03f), CallFunc::create([&] { ++rounds; })})));
    // Thirty frames hold 20 rounds of 0.03 s. If each round began afresh on a frame edge it would
    // take 0.04 s, and only 15 would fit.
    harness.advance(0.6);
    EXPECT_EQ(rounds, 20);
    EXPECT_EQ(m->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, CallFuncNReceivesTheNodeItRunsOn) {
    auto n = onStage();
    Node* sender = nullptr;
    n->runAction(CallFuncN::create([&](Node* s) { sender = s; }));
    harness.runFrames(1);
    EXPECT_EQ(sender, n.get());
}

TEST_F(ActionTest, ShowHidePlaceAndRemoveSelfDoTheirOneThing) {
    auto n = onStage();
    // Both steps are instant, so a single frame is enough for the pair.
    n->runAction(Sequence::create({Hide::create(), Place::create(Vec2(7, 8))}));
    harness.runFrames(1);
    EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(n->getPosition(), Vec2(7, 8));
    n->runAction(Show::create());
    harness.runFrames(1);
    EXPECT_TRUE(n->isVisible());

    int after = 0;
    n->runAction(Sequence::create({DelayTime::create(0.02f), RemoveSelf::create(), CallFunc::create([&] { ++after; })}));
    harness.runFrames(2);
    // The node can still be asked for its parent because `n` holds it after the scene has let go.
    EXPECT_EQ(n->getParent(), nullptr);
    EXPECT_EQ(after, 0); // removal with cleanup stops the rest of the sequence
}

// The reverse undoes the steps last first: it turns back by 90, then moves back by 50. The clone
// runs beside the original from another start, so the two must not share progress or starting
// values.
TEST_F(ActionTest, ReversedAndClonedActionsAreIndependentCopies) {
    auto n = onStage();
    n->setPosition(10, 10);
    auto there = Sequence::create({MoveBy::create(0.1f, Vec2(50, 0)), RotateBy::create(0.1f, 90)});
    auto back = there->reverse();
    ASSERT_TRUE(back);
    n->runAction(Sequence::create({there, dynamicPtrCast<FiniteTimeAction>(back)}));
    auto twin = onStage();
    twin->runAction(there->clone());
    harness.advance(0.2);
    EXPECT_EQ(twin->getPosition(), Vec2(50, 0));
    EXPECT_EQ(twin->getRotation(), 90);
    harness.advance(0.2);
    EXPECT_EQ(n->getPosition(), Vec2(10, 10));
    EXPECT_EQ(n->getRotation(), 0);

    // A move to an absolute point does not know where it came from, so reverse() gives null and
    // callers have to check for it.
    EXPECT_FALSE(MoveTo::create(1, Vec2()).get()->reverse()); // no natural opposite
    EXPECT_TRUE(FadeIn::create(1)->reverse());
}

TEST_F(ActionTest, ActionsAreFoundAndStoppedByTag) {
    auto n = onStage();
    // The tag is set through the returned pointer, after the action has been started.
    Action* move = n->runAction(MoveBy::create(1, Vec2(100, 0)));
    move->setTag(7);
    n->runAction(RotateBy::create(1, 90));
    EXPECT_EQ(n->getActionByTag(7), move);
    EXPECT_EQ(n->getNumberOfRunningActions(), 2u);
    harness.advance(0.5);
    n->stopActionByTag(7);
    EXPECT_EQ(n->getActionByTag(7), nullptr);
    harness.advance(0.5);
    // Stopping leaves the node where the action had brought it, 50 units along, while the untagged
    // rotation runs on to its end.
    EXPECT_NEAR(n->getPositionX(), 50, 1e-3f);
    EXPECT_EQ(n->getRotation(), 90);
    n->stopAllActions();
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnActionMayStopItselfOrStartAnotherFromItsCallback) {
    auto n = onStage();
    int second = 0;
    Node* raw = n.get();
    // The callback stops the very sequence that is calling it, so the move behind it never starts,
    // yet the action added afterwards must survive. Capturing a raw pointer keeps the node from
    // owning itself through its own action.
    n->runAction(Sequence::create({CallFunc::create([raw, &second] {
                                       raw->stopAllActions();
                                       raw->runAction(CallFunc::create([&second] { ++second; }));
                                   }),
                                   MoveBy::create(0.1f, Vec2(100, 0))}));
    harness.advance(0.2);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(second, 1);
}

TEST_F(ActionTest, EaseCurvesStartAtZeroAndEndAtOne) {
    // Builds a separate inner action for each ease. Its length does not matter here, since ease()
    // is called directly with a progress from 0 to 1.
    auto inner = [] { return MoveTo::create(1, Vec2(1, 0)); };
    std::vector<Ptr<ActionEase>> eases = {
        EaseIn::create(inner(), 2),      EaseOut::create(inner(), 2),       EaseInOut::create(inner(), 2),
        EaseBackIn::create(inner()),     EaseBackOut::create(inner()),      EaseSineIn::create(inner()),
        EaseSineOut::create(inner()),    EaseSineInOut::create(inner()),    EaseExponentialIn::create(inner()),
        EaseExponentialOut::create(inner()), EaseExponentialInOut::create(inner()),
    };
    for (auto& e : eases) {
        EXPECT_EQ(e->ease(0), 0);
        EXPECT_EQ(e->ease(1), 1);
        // The wide bounds leave room for the back curves, which may go outside 0 to 1 on the way.
        EXPECT_GT(e->ease(0.5f), -0.2f);
        EXPECT_LT(e->ease(0.5f), 1.2f);
    }
    // Without an inner action there is nothing to ease, and create() returns null.
    EXPECT_FALSE(EaseIn::create(nullptr, 2));
}
