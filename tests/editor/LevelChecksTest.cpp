// The editor's checks agree with the shipped levels (all seventy pass them, so the guide's
// table and the checks mean the same thing), and the proposal reads budgets off the games.

#include "editor/LevelChecks.h"
#include "editor/LevelFolder.h"
#include "editor/SettingsProposal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kThunder = 12, kFrozenRed = 32, kSplitGreen = 53, kBox = 60;

std::string shippedLevels() { return std::string(BUBBLE_TEST_DIR) + "/../../resources/levels"; }

TEST(LevelChecks, EveryShippedLevelPassesThem) {
    const LevelFolder folder(shippedLevels());
    // A level that cannot be loaded ends the test at once, since there is nothing to check.
    // Problems found by the checks are only added up, so one run lists them for all the levels.
    for (int number = 1; number <= 70; ++number) {
        EditedLevel level;
        std::string problem;
        ASSERT_TRUE(folder.load(number, level, problem)) << problem;
        for (const LevelProblem& p : checkLevel(level)) ADD_FAILURE() << "level " << number << ": " << p.message;
    }
}

TEST(LevelChecks, KindsAndModesWaitForTheLevelWhoseGuideExplainsThem) {
    EXPECT_EQ(firstLevelAllowing(1), 1);
    EXPECT_EQ(firstLevelAllowing(kBox), 1) << "no guide explains the box";
    EXPECT_EQ(firstLevelAllowing(kThunder), 4);
    EXPECT_EQ(firstLevelAllowing(kFrozenRed), 13);
    EXPECT_EQ(firstLevelAllowing(kSplitGreen), 27);
    EXPECT_EQ(firstLevelAllowingMode(EditedLevel::kTime), 8);
    EXPECT_EQ(firstLevelAllowingMode(EditedLevel::kDescend), 12);

    // Level 11 is one short of the 12 that descending mode waits for. The single bubble is of kind
    // 1, which is allowed from level 1, so the mode is the one thing that comes too early.
    EditedLevel level = EditedLevel::blank(11);
    level.source.grid.cells[2][3] = 1;
    level.source.mode = EditedLevel::kDescend;
    const std::vector<LevelProblem> problems = checkLevel(level);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_FALSE(problems[0].atCell());
    EXPECT_EQ(problems[0].message, "descending mode is explained by the guide on level 12");
}

// Builds a game played to its end: a loss is finished too, only with no stars.
PlayBot::Result game(bool won, int shots, int score) {
    PlayBot::Result r;
    r.won = won;
    r.finished = true;
    r.shots = shots;
    r.score = score;
    r.stars = won ? 2 : 0;
    return r;
}

TEST(SettingsProposal, TheBudgetIsTheFewestBubblesThatWinTheAskedShareOfOpenBudgetGames) {
    EditedLevel level = EditedLevel::blank(20);
    // The present budget of 20 differs from each expected budget below, so every case has to
    // report a change.
    level.source.bullets = 20;
    // Won within 10, 12, 14, 16, 18, 30 bubbles; four lost even with the open budget.
    std::vector<PlayBot::Result> open;
    for (int shots : {10, 12, 14, 16, 18, 30}) open.push_back(game(true, shots, 0));
    for (int i = 0; i < 4; ++i) open.push_back(game(false, 40, 0));
    std::vector<PlayBot::Result> casual;
    for (int score : {1000, 2000, 3000, 4000, 5000}) casual.push_back(game(true, 15, score));
    // With ten open games each win is worth 0.1. A target of 0.5 needs five wins, and the fifth
    // cheapest took 18 bubbles; 0.3 needs three, so 14. A target of 0.05 still needs one whole
    // win: 10 bubbles, expected 0.1. Six wins cannot reach 0.9, so the budget covers them all with
    // 30 and expects 0.6.
    struct Case {
        double target;
        int budget;
        double expected;
    } cases[] = {{0.5, 18, 0.5}, {0.3, 14, 0.3}, {0.05, 10, 0.1}, {0.9, 30, 0.6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const SettingsProposal p = proposeSettings(level, casual, open, c.target);
        EXPECT_EQ(p.budget, c.budget);
        EXPECT_TRUE(p.changesBudget);
        EXPECT_DOUBLE_EQ(p.expectedWinRate, c.expected);
        // Three stars for two in five of the casual wins: the 60th percentile of their scores.
        EXPECT_EQ(p.threeStars, 3000);
        // A score equal to the threshold counts: 3000, 4000 and 5000 reach it, three of the five
        // wins.
        EXPECT_DOUBLE_EQ(p.expectedThreeStarShare, 0.6);
    }
}

TEST(SettingsProposal, ADescendingLevelKeepsItsBudgetlessSettingsAndGetsAThreeStarScore) {
    EditedLevel level = EditedLevel::blank(20);
    level.source.mode = EditedLevel::kDescend;
    // The only casual win scored 400, below this minimum, so the three-star score cannot come from
    // it alone and ends up at 950.
    level.source.minScore = 900;
    const std::vector<PlayBot::Result> casual = {game(true, 9, 400), game(false, 9, 100)};
    const SettingsProposal p = proposeSettings(level, casual, {}, 0.5);
    EXPECT_FALSE(p.changesBudget);
    EXPECT_EQ(p.threeStars, 950) << "always above the minimum score";
    // No open-budget games are passed in, so the casual ones are the only evidence: one win in two
    // games.
    EXPECT_DOUBLE_EQ(p.expectedWinRate, 0.5);
}

} // namespace
