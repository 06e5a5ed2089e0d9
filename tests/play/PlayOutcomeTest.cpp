/*
 * Plays short fixture levels to their end and checks what that end leaves behind: the state, the
 * result panel, the girl's pose and the saved score and stars. The parameterized test covers wins
 * and losses, and the tests after it follow a sinking board down to its line. Where a panel may
 * open while the level is still in play, the loops press back, so that the level can go on to its
 * result.
 */
#include "PlayFixture.h"

#include "panels/GameOverLayer.h"
#include "progress/GameData.h"

namespace {


struct OutcomeCase {
    const char* level;
    bool shoot; // one shot at the free cell beside the reds
    bool won;
    double seconds; // enough for the level to end
};

class LevelOutcome : public PlayFixture, public ::testing::WithParamInterface<OutcomeCase> {};


TEST_P(LevelOutcome, EndsAsThePlayerWouldExpect) {
    const OutcomeCase c = GetParam();
    GameLayer* game = play(c.level);
    ASSERT_NE(game, nullptr);
    if (c.shoot) shootAtCell(0, 2);
    const bool ended = runUntil([&] {
        // Only pressed in the playing state, so the result panel itself is not dismissed before it
        // is checked.
        if (panel() && game->getGameState() == GAME_STATE_PLAYING) harness.pressBack();
        return game->getGameState() == GAME_STATE_RESULT;
    }, c.seconds);
    ASSERT_TRUE(ended) << c.level << " still in state " << game->getGameState();
    EXPECT_EQ(level()->getIsLevelCleared(), c.won);
    EXPECT_FALSE(game->isLoopScheduled());
    EXPECT_NE(dynamic_cast<GameOverLayer*>(panel()), nullptr) << "the result panel is up";
    const std::string pose = game->getGirl()->getSkeleton()->getCurrentAnimationName();
    if (c.won) {
        EXPECT_EQ(pose, "ShengLi-02");
        EXPECT_EQ(GameData::getInstance()->getLevelScoreByLevelIndex(kLevelIndex), level()->getScore())
            << "a won level is recorded with its score";
        EXPECT_EQ(GameData::getInstance()->getLevelStarsCountByLevelIndex(kLevelIndex), level()->getEarnedStarsCount());
    } else {
        EXPECT_TRUE(pose == "ShiBai-01" || pose == "ShiBai-02") << pose;
        EXPECT_EQ(GameData::getInstance()->getLevelScoreByLevelIndex(kLevelIndex), 0) << "a lost level records nothing";
    }
}

// The lambda names each run after its level, so a level can be listed only once. score_short takes
// the same shot as the winning cases and is still lost.
INSTANTIATE_TEST_SUITE_P(
    EveryTypeAndRequirement, LevelOutcome,
    ::testing::Values(OutcomeCase{"count_win", true, true, 12}, OutcomeCase{"count_lose", true, false, 6},
                      OutcomeCase{"time_win", true, true, 12}, OutcomeCase{"time_lose", false, false, 6},
                      OutcomeCase{"descend_win", true, true, 12}, OutcomeCase{"descend_lose", false, false, 50},
                      OutcomeCase{"balloons", true, true, 12}, OutcomeCase{"machines", true, true, 12},
                      OutcomeCase{"score_short", true, false, 6}),
    [](const auto& info) { return std::string(info.param.level); });

TEST_F(PlayFixture, DescendingBoardSinksToTheLineWhileNobodyShoots) {
    GameLayer* game = play("descend_lose");
    const float start = game->getBoard()->getBottomLineY();
    harness.advance(10);
    EXPECT_LT(game->getBoard()->getBottomLineY(), start - 100) << "the board sinks during play";
    EXPECT_EQ(game->getGameState(), GAME_STATE_PLAYING);
    EXPECT_TRUE(runUntil([&] { return game->getGameState() == GAME_STATE_RESULT; }, 60));
    // The line lies at 0.24 * 1334 = 320.16; the extra 1 is slack for where the last frame leaves
    // the board.
    EXPECT_LT(game->getBoard()->getBottomLineY(), 0.24f * 1334 + 1);
}

class SinkingSpeed : public PlayFixture {
protected:
    // Counts simulated frames, not wall time, so the result does not depend on the machine.
    // Returns -1 when play does not start.
    double secondsUntilTheLine(double speed) {
        LevelSource source = readLevel("descend_lose");
        source.sinkingSpeed = speed;
        storeLevel(source);
        GameLayer* game = startStoredLevel();
        if (!game) return -1;
        int frames = 0;
        // The cap of 10000 frames ends the loop if the board never arrives; the state check after
        // it then fails.
        while (game->getGameState() == GAME_STATE_PLAYING && frames < 200 * 50) {
            if (panel()) harness.pressBack();
            harness.runFrames(1);
            ++frames;
        }
        EXPECT_GE(game->getGameState(), GAME_STATE_OVER) << "speed " << speed << ": the board never reached the line";
        EXPECT_FALSE(level()->getIsLevelCleared());
        return frames * eng::testing::Harness::kFrame;
    }
};

TEST_F(SinkingSpeed, ABoardAtTwiceTheSpeedReachesTheLineInHalfTheTime) {
    const double normal = secondsUntilTheLine(1);
    const double twice = secondsUntilTheLine(2);
    // Also stops the test when the level did not start and -1 came back. The tolerance below is
    // relative: if normal were 20 s, twice could lie between 9.4 and 10.6 s.
    ASSERT_GT(normal, 10) << "the fixture board needs a while at the rules' speed";
    EXPECT_NEAR(twice / normal, 0.5, 0.03) << normal << " s at speed 1, " << twice << " s at speed 2";
}

} // namespace
