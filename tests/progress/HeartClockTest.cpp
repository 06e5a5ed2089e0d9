// Hearts refill one per 180 s of the engine's wall clock, also across a restart.

#include "progress/GameDataKeys.h"
#include "tests/progress/RecordFixture.h"

namespace keys = gamedatakeys;

// Nine hearts are the full count. The countdown covers the time until all are back, not just the
// next one, and reads 0 when none is missing.
TEST_F(RecordTest, AUsedHeartRefillsAfter180Seconds) {
    record()->consumeOneHeart();
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 8u);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 180);

    game.clock().advance(60);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 120);
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 8u);

    // 60 + 119 = 179 s, one second short; the heart comes back exactly at 180.
    game.clock().advance(119);
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 8u);
    game.clock().advance(1);
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 9u);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 0);
}

TEST_F(RecordTest, HeartsUsedInARowQueueTheirRefills) {
    for (int i = 0; i < 3; ++i) record()->consumeOneHeart();
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 6u);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 540);
    game.clock().advance(200); // one refilled, the next 160 s away
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 7u);
    // 540 - 200 = 340: the 160 s to the next heart and 180 s for the last one.
    EXPECT_EQ(record()->getFillHeartTimeSec(), 340);
}

TEST_F(RecordTest, FramesOfPlayMoveTheHeartClockToo) {
    record()->consumeOneHeart();
    // Runs the game instead of moving the clock directly, and the countdown falls by the same 100
    // s.
    game.advance(100);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 80);
}

TEST_F(RecordTest, WithNoHeartLeftUsingOneChangesNothing) {
    for (int i = 0; i < 9; ++i) record()->consumeOneHeart();
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 0u);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 1620);
    // The count is unsigned, so it must not drop below 0, and the countdown must not grow past 9 *
    // 180 = 1620 s.
    record()->consumeOneHeart();
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 0u);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 1620);
}

TEST_F(RecordTest, ARewardedHeartShortensTheCountdownAndStopsAtNine) {
    CountingListener listener;
    record()->consumeOneHeart();
    record()->consumeOneHeart();
    record()->addDataChangeListener(&listener);
    // A heart given takes one refill of 180 s off the countdown, which goes from 360 to 180 and
    // then to 0.
    record()->addOneHeart();
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 8u);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 180);
    record()->addOneHeart();
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 9u);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 0);
    // One call on registration and one for each of the two hearts.
    EXPECT_EQ(listener.calls, 3);
    EXPECT_EQ(stored(keys::kHearts), "9");
    record()->removeDataChangeListener(&listener);
}

TEST_F(RecordTest, FillingHeartsNeitherSavesNorNotifies) {
    record()->consumeOneHeart();
    CountingListener listener;
    record()->addDataChangeListener(&listener);
    record()->fillHeart();
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 9u);
    EXPECT_EQ(listener.calls, 1);
    // The store still has the 8 from consumeOneHeart, while memory already holds 9.
    EXPECT_EQ(stored(keys::kHearts), "8");
    record()->removeDataChangeListener(&listener);
}

TEST_F(RecordTest, TheCountdownSurvivesARestart) {
    record()->consumeOneHeart();
    record()->consumeOneHeart();
    game.clock().advance(30);
    game.restartGame();

    game.clock().advance(70); // 100 s after the hearts were used
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 7u);
    // 360 s for two hearts, less 30 before and 70 after the restart, leaves 260.
    EXPECT_EQ(record()->getFillHeartTimeSec(), 260);
    game.restartGame();
    game.clock().advance(260);
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 9u);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 0);
}

TEST_F(RecordTest, AClockSetBackNeitherDrainsNorRefillsHearts) {
    record()->consumeOneHeart();
    // One day back. The countdown starts over at 180 s and does not grow by the day, so the heart
    // returns 180 s after the new time.
    game.clock().advance(-86400);
    EXPECT_EQ(record()->getFillHeartTimeSec(), 180);
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 8u);
    game.clock().advance(180);
    EXPECT_EQ(record()->getPlayerHeart().getValue(), 9u);
}
