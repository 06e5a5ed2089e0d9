// The difficulty curve's targets held against balance rows: each target names what a level
// missed on the seed set that missed it, and the final stretch is judged as a whole.

#include "app/BalanceTargets.h"
#include "gameplay/level/DifficultyCurve.h"

#include <gtest/gtest.h>

namespace {

// Sets only the counts the targets are judged by. The star counts are parts of `wins`, so each
// must be no larger than it.
PersonaStats games(int played, int wins, int threeStarWins = 0, int zeroStarWins = 0) {
    PersonaStats stats;
    stats.games = played;
    stats.wins = wins;
    stats.threeStarWins = threeStarWins;
    stats.zeroStarWins = zeroStarWins;
    return stats;
}

// A level that meets every target on both seed sets: the curve's own casual win rate, 40 %
// three-star wins.
BalanceRow onTheCurve(int level, const std::string& mode = "count") {
    BalanceRow row;
    row.level = level;
    row.mode = mode;
    // Adding 0.5 before the cast rounds to the nearest whole win. Level 1 has a target of 0.95,
    // which gives 95 wins of 100 and 95 * 2 / 5 = 38 three-star wins, exactly 40 %.
    const int wins = static_cast<int>(difficulty::casualWinTarget(level) * 100 + 0.5);
    for (SeedSetStats* set : {&row.tuning, &row.heldOut}) {
        set->strong = games(100, 100, 100);
        set->casual = games(100, wins, wins * 2 / 5);
    }
    return row;
}

// The target stays at 0.95 up to level 10, then loses 0.45 over 60 levels, 0.0075 a level. Level
// 40 is 30 steps down: 0.95 - 0.225 = 0.725.
TEST(DifficultyCurve, OpensHighThenFallsEvenlyToHalfAtTheLastLevel) {
    EXPECT_DOUBLE_EQ(difficulty::casualWinTarget(1), 0.95);
    EXPECT_DOUBLE_EQ(difficulty::casualWinTarget(10), 0.95);
    EXPECT_DOUBLE_EQ(difficulty::casualWinTarget(70), 0.50);
    EXPECT_DOUBLE_EQ(difficulty::casualWinTarget(40), 0.725);
    EXPECT_DOUBLE_EQ(difficulty::casualWinTarget(200), 0.50) << "clamped to the last level";
    // Starts at 11, the first level below the flat opening, and asks for a strict fall at every
    // step.
    for (int level = 11; level <= 70; ++level)
        EXPECT_LT(difficulty::casualWinTarget(level), difficulty::casualWinTarget(level - 1)) << level;
    // The band widens along the curve, from 0.05 either side of the target at level 3 to 0.15
    // either side at level 70.
    EXPECT_DOUBLE_EQ(difficulty::casualWinBand(3).low, 0.90);
    EXPECT_DOUBLE_EQ(difficulty::casualWinBand(3).high, 1.0);
    EXPECT_DOUBLE_EQ(difficulty::casualWinBand(70).low, 0.35);
    EXPECT_DOUBLE_EQ(difficulty::casualWinBand(70).high, 0.65);
}

// Every case starts from a row that meets all targets and changes only its held-out numbers, so
// the tuning set serves as a control: a miss booked on the wrong seed set fails the test.
TEST(BalanceTargets, EachMissedTargetIsNamedOnTheSeedSetThatMissedIt) {
    struct Case {
        const char* what;
        BalanceRow row;
        const char* missed; // on the held-out seeds; "" for none
    };
    std::vector<Case> cases;
    cases.push_back({"on the curve", onTheCurve(40), ""});
    {
        BalanceRow row = onTheCurve(20);
        row.heldOut.strong = games(100, 94, 90);
        cases.push_back({"strong", row, "strong wins 94 % (at least 95 %)"});
    }
    {
        BalanceRow row = onTheCurve(5);
        // One win below the band's lower edge of 90 %; the 40 three-star wins are 45 % of 89, so
        // that target is still met.
        row.heldOut.casual = games(100, 89, 40);
        cases.push_back({"opening level too hard", row, "casual wins 89 % (the curve: 90 % to 100 %)"});
    }
    {
        BalanceRow row = onTheCurve(70);
        row.heldOut.casual = games(100, 70, 30);
        cases.push_back({"last level too easy", row, "casual wins 70 % (the curve: 35 % to 65 %)"});
    }
    {
        BalanceRow row = onTheCurve(30);
        // 80 wins are right on level 30's target, and 56 of those 80 are 70 %: the share is taken
        // of the wins, not of the 100 games.
        row.heldOut.casual = games(100, 80, 56);
        cases.push_back({"too many three stars", row, "three stars in 70 % of casual wins (20 % to 60 %)"});
    }
    {
        BalanceRow row = onTheCurve(30);
        // Win rate and three-star share (32 of 80, 40 %) are both on target, which leaves the two
        // starless wins as the only fault.
        row.heldOut.casual = games(100, 80, 32, 2);
        cases.push_back({"zero-star wins", row, "2 casual win(s) without a star"});
    }
    {
        BalanceRow row = onTheCurve(20, "descend");
        row.heldOut.casual = games(100, 100, 40);
        cases.push_back({"late descending level always won", row, "every casual game won"});
    }
    {
        // The same perfect record as the case before, but at level 12, where it is still allowed;
        // together the two cases show that the rule starts later.
        BalanceRow row = onTheCurve(12, "descend");
        row.heldOut.casual = games(100, 100, 40);
        cases.push_back({"level 12 may be won every time", row, ""});
    }
    {
        BalanceRow row = onTheCurve(70);
        // With no wins a share of wins has no denominator, so the miss named first must be the win
        // rate.
        row.heldOut.casual = games(100, 0);
        cases.push_back({"no win at all", row, "casual wins 0 % (the curve: 35 % to 65 %)"});
    }
    for (Case& c : cases) {
        std::vector<BalanceRow> rows{c.row};
        checkBalanceTargets(rows);
        EXPECT_TRUE(rows[0].tuning.missedTargets.empty()) << c.what << ": the tuning seeds met every target";
        const std::vector<std::string>& missed = rows[0].heldOut.missedTargets;
        if (*c.missed == '\0') {
            EXPECT_TRUE(missed.empty()) << c.what << ": " << (missed.empty() ? "" : missed[0]);
        } else {
            // An assertion, because missed[0] below needs an entry. Only the first miss is
            // compared, so the order in which the targets are checked is part of what this test
            // fixes.
            ASSERT_FALSE(missed.empty()) << c.what;
            EXPECT_EQ(missed[0], c.missed) << c.what;
        }
    }
}

TEST(BalanceTargets, TheFinalStretchIsJudgedTogetherOnlyWhenAllOfItWasPlayed) {
    std::vector<BalanceRow> rows;
    for (int level = 61; level <= 70; ++level) rows.push_back(onTheCurve(level));
    EXPECT_EQ(finalStretchMiss(rows, false), "");
    // 64 % lies inside level 70's own band of 35 % to 65 % but above the 60 % allowed for the
    // stretch, so levels that pass one by one can still fail together.
    for (BalanceRow& row : rows) row.heldOut.casual = games(100, 64, 25);
    EXPECT_EQ(finalStretchMiss(rows, true), "levels 61-70 together: casual wins 64 % (40 % to 60 %)");
    EXPECT_EQ(finalStretchMiss(rows, false), "") << "the tuning seeds still meet it";
    // A problem on one row takes the whole stretch out of judgement, although its numbers are
    // still filled in.
    rows.back().problem = "no level file";
    EXPECT_EQ(finalStretchMiss(rows, true), "") << "a stretch not all played is not judged";
    const std::string summary = targetSummaryMarkdown(rows, SeedRange{1, 100}, SeedRange{1001, 1100});
    EXPECT_NE(summary.find("| Target | Tuning seeds 1-100 | Held-out seeds 1001-1100 |"), std::string::npos) << summary;
    // The row with the problem is not counted, which leaves 9 of the 10. The held-out column is
    // full too, as 64 % is within each remaining level's own band.
    EXPECT_NE(summary.find("| casual wins on the curve | 9 of 9 | 9 of 9 |"), std::string::npos) << summary;
}

} // namespace
