/*
 * Wins small levels and follows what becomes of the bubbles that were not shot. They are sprayed
 * for an extra award, score again when they land in the buckets, and the result state comes after
 * that. Most tests go through winAndSpray, then read award, score and falling bubbles before they
 * let more time pass, because landings change the score.
 */
#include "PlayFixture.h"

#include "engine/physics/PhysicsBody.h"

namespace {

class PlaySprayTest : public PlayFixture {
protected:
    // Shoots the winning shot of a two-red level and runs until the spray has finished.
    void winAndSpray(GameLayer* game) {
        shootAtCell(0, 2);
        // The comparison with >= also accepts a later state. A failed ASSERT leaves just this
        // helper, not the test that called it.
        ASSERT_TRUE(runUntil([&] { return game->getGameState() >= GAME_STATE_SPRAYED; }, 5));
    }
};

TEST_F(PlaySprayTest, BubblesLeftAreSprayedForTheirAwardAndScoreAgainInTheBuckets) {
    GameLayer* game = play("count_win");
    winAndSpray(game);
    EXPECT_EQ(level()->getExtraAward(), 5 * 150);
    EXPECT_EQ(game->getFallingBubbles().size(), 5u) << "one bubble per bubble left";
    EXPECT_TRUE(game->getLauncherQueue().empty());
    for (const auto& bubble : game->getFallingBubbles()) {
        EXPECT_GE(bubble->getBubbleIndex(), 1);
        EXPECT_LE(bubble->getBubbleIndex(), 5);
    }
    EXPECT_EQ(level()->getScore(), 30 + 5 * 150) << "three reds, then 150 per sprayed bubble";
    ASSERT_TRUE(runUntil([&] { return game->getGameState() == GAME_STATE_RESULT; }, 8));
    // Takes off the 30 of the winning shot and the award of 5 * 150 = 750, so what remains came
    // from the buckets.
    const int landings = level()->getScore() - 30 - 750;
    EXPECT_GE(landings, 5 * 50) << "each landing adds 50 or 100";
    EXPECT_EQ(landings % 50, 0);
}

TEST_F(PlaySprayTest, ATimeLevelSpraysTwoHundredPointsPerSecondLeftInBubblesOfOneHundredFifty) {
    GameLayer* game = play("time_win");
    winAndSpray(game);
    const int seconds = level()->getRemainSeconds();
    ASSERT_GT(seconds, 5);
    EXPECT_EQ(level()->getExtraAward(), seconds * 200);
    // The division drops the remainder: 10 seconds are worth 2000 points and spray 13 bubbles,
    // although 13 * 150 is 1950.
    EXPECT_EQ(static_cast<int>(game->getFallingBubbles().size()), seconds * 200 / 150);
}

TEST_F(PlaySprayTest, WinningWithTheLastBubbleSpraysNothingAndShowsTheResultASecondLater) {
    LevelSource last = readLevel("count_win");
    // With a budget of one, the winning shot leaves nothing to spray.
    last.bullets = 1;
    storeLevel(last);
    GameLayer* game = startStoredLevel();
    shootAtCell(0, 2);
    ASSERT_TRUE(runUntil([&] { return game->getGameState() == GAME_STATE_SPRAYED; }, 2));
    EXPECT_EQ(level()->getExtraAward(), 0);
    EXPECT_TRUE(game->getFallingBubbles().empty());
    // Stops just short of the second; the 0.3 s allowed below must then bring the result.
    harness.advance(0.9);
    EXPECT_EQ(game->getGameState(), GAME_STATE_SPRAYED);
    EXPECT_TRUE(runUntil([&] { return game->getGameState() == GAME_STATE_RESULT; }, 0.3));
    EXPECT_TRUE(level()->getIsLevelCleared()) << "won by the very last bubble";
}

TEST_F(PlaySprayTest, AnAbsurdBudgetSpraysAtMostTwoHundredBubblesButGivesItsWholeScore) {
    LevelSource huge = readLevel("count_win");
    huge.bullets = 2147483647;
    storeLevel(huge);
    GameLayer* game = startStoredLevel();
    shootAtCell(0, 2);
    ASSERT_TRUE(runUntil([&] { return game->getGameState() >= GAME_STATE_SPRAYED; }, 25)) << "the spray never ended";
    const int left = LevelData::kMaxBubbleBudget - 1;
    // The budget is cut to kMaxBubbleBudget and one bubble was shot. The award counts all the
    // rest, while the cap of 200 holds just for the bubbles that fall.
    EXPECT_EQ(level()->getExtraAward(), left * 150);
    EXPECT_LE(game->getFallingBubbles().size(), 200u);
    EXPECT_GE(level()->getScore(), 30 + left * 150);
}

TEST_F(PlaySprayTest, DoubleScoreDoublesTheSprayToo) {
    GameLayer* game = play("count_win");
    // Set before the winning shot, so it doubles both parts: 2 * 30 + 5 * 300 = 1560.
    level()->setHasActivatedDoubleProp(true);
    winAndSpray(game);
    EXPECT_EQ(level()->getScore(), 60 + 5 * 300) << "three reds and five sprayed bubbles, all doubled";
}

TEST_F(PlaySprayTest, ABubbleThatNeverLandsIsBrokenSixSecondsAfterTheSpray) {
    GameLayer* game = play("count_win");
    winAndSpray(game);
    eng::Ptr<PhysicsBubble> stuck = PhysicsBubble::createWithIndex(3);
    stuck->setPosition(375, 700);
    // Without gravity or speed the bubble hangs where it is and never reaches a bucket.
    stuck->getPhysicsBody()->setGravityEnable(false);
    stuck->getPhysicsBody()->setVelocity(eng::Vec2::ZERO);
    game->addPhysicsBubble(stuck);
    harness.advance(5.5);
    EXPECT_EQ(game->getGameState(), GAME_STATE_SPRAYED) << "still waiting for the stuck bubble";
    const int before = level()->getScore();
    ASSERT_TRUE(runUntil([&] { return game->getGameState() == GAME_STATE_RESULT; }, 1));
    // Exactly 50 more means that breaking the stuck bubble was the one thing that scored in this
    // stretch.
    EXPECT_EQ(level()->getScore(), before + 50);
    EXPECT_EQ(stuck->getParent(), nullptr);
    EXPECT_TRUE(game->getFallingBubbles().empty());
}

} // namespace
