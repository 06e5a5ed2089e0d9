// `bubble balance`: both personas over a range of levels in child processes, a table as CSV
// and Markdown and a chart, and a level without its file noted but not played.

#include "app/BalanceTable.h"
#include "app/Commands.h"
#include "tests/support/FewerLevels.h"
#include "tests/support/TestTempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Played on held-out seeds by the test below: a count, a time and a descending level.
constexpr int kHeldOutLevelsFrom = 46;
constexpr int kHeldOutLevelsTo = 48;

// Binary mode keeps the picture's bytes unchanged. A file that cannot be opened reads as empty
// text.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct BalanceRun {
    int status = 0;
    std::string errors;
};

// `bubble balance` over levels A-B on tuning seeds and held-out seeds, into a fresh `out`.
BalanceRun balance(const std::filesystem::path& out, int levelsFrom, int levelsTo, int seedsTo, int holdoutTo) {
    std::filesystem::remove_all(out);
    Options options;
    options.command = "balance";
    options.levelsFrom = levelsFrom;
    options.levelsTo = levelsTo;
    options.seedsFrom = 1;
    options.seedsTo = seedsTo;
    options.holdoutFrom = 1001;
    options.holdoutTo = holdoutTo;
    options.jobs = 3;
    options.out = out.string();
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    BalanceRun run;
    run.status = runBalanceCommand(options);
    testing::internal::GetCapturedStdout();
    run.errors = testing::internal::GetCapturedStderr();
    return run;
}

} // namespace

TEST(BalanceCommand, BothPersonasPlayEachLevelOnBothSeedSetsAndTheTableAndChartAreWritten) {
    const std::filesystem::path out = testTempPath("bubble_balance_test");
    const FewerLevels sixLevels("bubble_balance_six_levels", 6);
    const auto [status, errors] = balance(out, 1, 7, 2, 1003);
    // Two or three games cannot put six levels on the curve: the misses are named and fail the run.
    EXPECT_EQ(status, 3) << errors;
    EXPECT_NE(errors.find("bubble: target missed: level "), std::string::npos) << errors;
    EXPECT_NE(errors.find(", held-out seeds 1001-1003: "), std::string::npos) << errors;
    EXPECT_NE(errors.find("balance: "), std::string::npos) << "a progress line";
    EXPECT_NE(errors.find("bubble: level 7 not played: no level file"), std::string::npos) << errors;

    std::istringstream csv(readFile(out / "balance.csv"));
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line.rfind("level,mode,goal,budget,min_score,three_star_score,problem,strong_games,strong_win_rate", 0), 0u);
    int rows = 0;
    while (std::getline(csv, line)) {
        ++rows;
        if (rows <= 6) {
            EXPECT_NE(line.find(",\"\",2,"), std::string::npos) << "two strong games: " << line;
            EXPECT_NE(line.find(",3,"), std::string::npos) << "three held-out games: " << line;
        }
    }
    EXPECT_EQ(rows, 7);
    const std::string markdown = readFile(out / "balance.md");
    EXPECT_NE(markdown.find("| 1 | count | clear | "), std::string::npos) << markdown;
    EXPECT_NE(markdown.find("| Target | Tuning seeds 1-2 | Held-out seeds 1001-1003 |"), std::string::npos);
    EXPECT_NE(markdown.find("## Held-out seeds 1001-1003 in detail"), std::string::npos);
    EXPECT_NE(markdown.find("| 7 |"), std::string::npos);
    EXPECT_EQ(readFile(out / "balance.png").substr(1, 3), "PNG");
    EXPECT_FALSE(std::filesystem::exists(out / "parts")) << "the children's files are cleared away";
    std::filesystem::remove_all(out);
}

TEST(BalanceTable, SummaryCountsWinsStarsAndPercentilesOfAllGames) {
    std::vector<PlayBot::Result> games;
    for (int i = 1; i <= 10; ++i) {
        PlayBot::Result game;
        game.won = i > 3;
        game.finished = i != 1;
        game.stars = i > 6 ? 3 : 2;
        game.score = i * 100;
        game.shots = i;
        game.seconds = 2.0 * i;
        games.push_back(game);
    }
    const PersonaStats stats = summarise(games);
    EXPECT_EQ(stats.games, 10);
    EXPECT_DOUBLE_EQ(stats.winRate(), 0.7);
    EXPECT_EQ(stats.unfinished, 1);
    EXPECT_DOUBLE_EQ(stats.medianShots, 5.5);
    EXPECT_DOUBLE_EQ(stats.medianSeconds, 11);
    EXPECT_EQ(stats.scoreP10, 100);
    EXPECT_EQ(stats.scoreP50, 500);
    EXPECT_EQ(stats.scoreP90, 900);
    // Losses have no stars whatever the result said.
    EXPECT_DOUBLE_EQ(stats.starShare[0], 0.3);
    EXPECT_DOUBLE_EQ(stats.starShare[2], 0.3);
    EXPECT_DOUBLE_EQ(stats.starShare[3], 0.4);
    EXPECT_EQ(stats.threeStarWins, 4);
    EXPECT_DOUBLE_EQ(stats.threeStarShareOfWins(), 4.0 / 7);
    EXPECT_EQ(stats.zeroStarWins, 0);
    games[5].stars = 0; // a win (i = 6) the score gave no star
    EXPECT_EQ(summarise(games).zeroStarWins, 1);
}

TEST(BalanceCommand, TheShippedLevelsStayOnTheCurveOnSeedsTheyWereNotTunedOn) {
    // A level of each mode, a descending one past level 12 among them, on the seeds of the
    // committed table: a change to the rules or the bot that moves them off the curve shows
    // here before a full balance run. Fewer games would only measure their own noise.
    const std::filesystem::path out = testTempPath("bubble_balance_held_out_test");
    const auto [status, errors] = balance(out, kHeldOutLevelsFrom, kHeldOutLevelsTo, 100, 1100);
    EXPECT_EQ(errors.find("target missed"), std::string::npos) << errors;
    EXPECT_EQ(status, 0) << errors;
    std::filesystem::remove_all(out);
}
