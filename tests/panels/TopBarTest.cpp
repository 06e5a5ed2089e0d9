// The play screen's top bar: score, the bar toward three stars, pause, and the back key's route.

#include "tests/panels/PanelFixture.h"

#include "panels/PauseLayer.h"

namespace {

// Adds nothing to the fixture, which already has a topBar on screen and counts the pauses it asks
// for; the class gives these tests their own suite name.
class TopBar : public PanelFixture {};

TEST_F(TopBar, ScoreAndBarFollowTheLevelAsItScores) {
    struct Case {
        int score;
        int percent;
    };
    const int threeStars = level()->getScoreToEarnThreeStars();
    ASSERT_GT(threeStars, 0);
    EXPECT_EQ(topBar->getScoreLabel()->getString(), "0");
    EXPECT_FLOAT_EQ(topBar->getProgressBar()->getPercentage(), 0);
    // Percentages are cut to whole numbers and stop at 100: with 3000 for three stars, 1000 points
    // give 33 and 4500 points give 100 instead of 150.
    for (const Case& c : {Case{threeStars / 3, 33}, Case{threeStars, 100}, Case{threeStars * 3 / 2, 100}}) {
        // addScore adds to what is there, so without this reset each case would start from the
        // points of the one before.
        level()->setScore(0);
        level()->addScore(c.score); // notifies, as the board's scoring does
        EXPECT_EQ(topBar->getScoreLabel()->getString(), std::to_string(level()->getScore()));
        EXPECT_FLOAT_EQ(topBar->getProgressBar()->getPercentage(), static_cast<float>(c.percent)) << c.score;
    }
}

TEST_F(TopBar, BarPercentagesAreWholeAndClamped) {
    EXPECT_EQ(GameTopLayer::progressPercent(0, 3000), 0);
    EXPECT_EQ(GameTopLayer::progressPercent(1000, 3000), 33);
    EXPECT_EQ(GameTopLayer::progressPercent(4500, 3000), 100);
    EXPECT_EQ(GameTopLayer::progressPercent(10, 0), 100) << "no three-star score: no division by zero";
}

TEST_F(TopBar, StarMarksSitAlongTheBarFrame) {
    ASSERT_EQ(topBar->getStarMarks().size(), 3u);
    const float width = topBar->getStarMarks()[0]->getParent()->getContentSize().width;
    // The marks stand at 32, 64 and 96 percent of their parent's width: on a frame 500 wide, at
    // 160, 320 and 480.
    for (int k = 1; k <= 3; ++k)
        EXPECT_NEAR(topBar->getStarMarks()[k - 1]->getPositionX(), 0.32f * k * width, 0.01f);
}

TEST_F(TopBar, StopsListeningWhenItLeavesTheStage) {
    // Holds a reference of its own, so the bar outlives its removal and its label can still be
    // read.
    eng::Ptr<GameTopLayer> kept(topBar);
    topBar->removeFromParent();
    level()->addScore(100);
    EXPECT_EQ(kept->getScoreLabel()->getString(), "0") << "an off-stage bar hears no more changes";
}

TEST_F(TopBar, PauseButtonAndAnUnclaimedBackKeyBothPause) {
    game.tapNode(topBar->getPauseButton());
    EXPECT_EQ(pauses, 1);
    game.pressBack();
    EXPECT_EQ(pauses, 2);
}

TEST_F(TopBar, BackKeyGoesToThePanelOnTopInstead) {
    int continued = 0;
    auto pause = PauseLayer::create();
    pause->setOnContinueCallback([&](eng::Ref*) { ++continued; });
    open(pause);
    game.pressBack();
    EXPECT_EQ(continued, 1) << "the back key continues from the pause panel";
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(pauses, 0);
}

TEST_F(TopBar, BackKeyDoesNothingWhileTheTutorialIsUp) {
    auto pause = PauseLayer::create();
    open(pause);
    // A bare layer with the tutorial's tag is enough to block the key. The pause panel lies
    // beneath it, so the test can tell a blocked key from one that reached the panel or paused the
    // game.
    open(eng::Layer::create(), TAG_GUIDE, Z_GUIDE);
    game.pressBack();
    EXPECT_NE(panel<PauseLayer>(), nullptr);
    EXPECT_EQ(pauses, 0);
}

} // namespace
