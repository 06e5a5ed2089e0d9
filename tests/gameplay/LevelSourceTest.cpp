/*
 * Follows a level from its readable text to its stored forms: parseLevelSource fills a LevelSource
 * or leaves a message with a line number, and the result is then written as grid text or as the
 * JSON table. Grid text is also read back, both from a good grid and from broken headers. Every
 * parse starts with a fresh LevelSource, so no case sees values from an earlier one. The texts are
 * built in the tests, except for one test that reads the real level folder and so depends on the
 * files there.
 */
#include "gameplay/level/LevelSource.h"

#include "gameplay/bubble/BubbleKind.h"
#include "gameplay/level/LevelFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Besides the keys, this sample exercises what the parser must skip or accept: a comment, a blank
// line, cells aligned with extra spaces, and a dot for an empty cell. The second row ends in a dot
// because an odd row, counted from 0, must leave its last cell empty.
const char* kValid = R"(# a comment
mode count
goal balloons
bullets 25
min_score 300
three_stars 900

grid
18 1 1 . 2
 3 31 41 51 .
)";

TEST(LevelSourceTest, AReadableLevelBecomesItsTableValuesAndGrid) {
    LevelSource level;
    std::string problem;
    ASSERT_TRUE(parseLevelSource(kValid, level, problem)) << problem;
    EXPECT_EQ(level.mode, 2);
    EXPECT_EQ(level.requirement, 2);
    EXPECT_EQ(level.bullets, 25);
    EXPECT_EQ(level.minScore, 300);
    EXPECT_EQ(level.threeStars, 900);
    EXPECT_EQ(level.grid.columns, 5);
    EXPECT_EQ(level.grid.rows, 2);
    // Each dot has become 0, and the padding before the 3 has not produced a cell.
    EXPECT_EQ(level.grid.cells, (std::vector<std::vector<int>>{{18, 1, 1, 0, 2}, {3, 31, 41, 51, 0}}));

    // The stored grid text reads back to the same grid.
    MapData back;
    ASSERT_TRUE(levelfiles::parseGridText(levelfiles::formatGridText(level.grid), back, problem));
    EXPECT_EQ(back.cells, level.grid.cells);
}

TEST(LevelSourceTest, MistakesAreReportedWithTheirLine) {
    struct Case { std::string text; std::string expected; };
    const std::string head = "mode count\ngoal clear\nbullets 5\nmin_score 1\nthree_stars 2\n";
    const Case cases[] = {
        {head + "grid\n1 2\n3\n", "line 8: row has 1 cells, the first row 2"},
        {head + "grid\n1 2\n3 4\n", "line 8: the last cell of an odd row must stay empty"},
        {head + "grid\n1 7\n", "line 7: '7' is not a bubble kind"},
        {head + "grid\n1 x\n", "line 7: 'x' is not a bubble kind"},
        {head + "colour red\ngrid\n1\n", "line 6: unknown key 'colour'"},
        {"mode fast\n", "line 1: mode is time, count or descend"},
        {"goal win\n", "line 1: goal is clear, balloons or machines"},
        {"bullets -4\n", "line 1: '-4' is not a number"},
        {"mode count extra\n", "line 1: expected 'key value'"},
        {"mode count\ngoal clear\nmin_score 1\nthree_stars 2\ngrid\n1\n", "line 6: count mode needs 'bullets'"},
        {"mode time\ngoal clear\nmin_score 1\nthree_stars 2\ngrid\n1\n", "line 6: time mode needs 'seconds'"},
        {"mode descend\ngoal clear\nthree_stars 2\ngrid\n1\n", "line 5: missing 'min_score'"},
        {head + "grid\n", "line 6: the grid has no rows"},
        {"mode descend\ngoal machines\nmin_score 1\nthree_stars 2\ngrid\n1 2\n", "line 6: goal 'machines' but the grid holds no machine (20)"},
        {head + "sinking_speed 2\ngrid\n1\n", "line 8: 'sinking_speed' is for descend mode only"},
        {"sinking_speed 1.255\n", "line 1: sinking_speed is a number from 0.1 to 5 with at most two decimals"},
        {"sinking_speed 0.05\n", "line 1: sinking_speed is a number from 0.1 to 5 with at most two decimals"},
        {"sinking_speed 5.01\n", "line 1: sinking_speed is a number from 0.1 to 5 with at most two decimals"},
        {"sinking_speed 1.\n", "line 1: sinking_speed is a number from 0.1 to 5 with at most two decimals"},
        {"sinking_speed -1\n", "line 1: sinking_speed is a number from 0.1 to 5 with at most two decimals"},
    };
    for (const Case& c : cases) {
        LevelSource level;
        std::string problem;
        EXPECT_FALSE(parseLevelSource(c.text, level, problem)) << c.text;
        EXPECT_EQ(problem, c.expected);
    }
    std::string wide = head + "grid\n";
    for (int i = 0; i < 65; ++i) wide += "1 ";
    LevelSource level;
    std::string problem;
    EXPECT_FALSE(parseLevelSource(wide, level, problem));
    EXPECT_EQ(problem, "line 7: the grid is too large");
}

TEST(LevelSourceTest, ADescendingLevelMayNameItsSinkingSpeedAndDefaultsToTheRulesSpeed) {
    // Descend mode needs neither bullets nor seconds, so four keys are enough here.
    const std::string head = "mode descend\ngoal clear\nmin_score 1\nthree_stars 2\n";
    // The empty first entry leaves the key out and must give the default of 1. The entries 0.1 and
    // 5 are the two ends of the accepted range, and the written form carries no trailing zeros, so
    // 5 stays "5".
    struct Case { const char* line; double speed; const char* written; } cases[] = {
        {"", 1, "1"}, {"sinking_speed 2\n", 2, "2"}, {"sinking_speed 1.5\n", 1.5, "1.5"},
        {"sinking_speed 0.75\n", 0.75, "0.75"}, {"sinking_speed 0.1\n", 0.1, "0.1"}, {"sinking_speed 5\n", 5, "5"},
    };
    for (const Case& c : cases) {
        LevelSource level;
        std::string problem;
        ASSERT_TRUE(parseLevelSource(head + c.line + "grid\n1\n", level, problem)) << c.line << problem;
        EXPECT_DOUBLE_EQ(level.sinkingSpeed, c.speed) << c.line;
        EXPECT_EQ(formatSinkingSpeed(level.sinkingSpeed), c.written);
    }
}

TEST(LevelSourceTest, TheTableHoldsOneArrayPerKeyIndexedByLevel) {
    // Level a sets no seconds and b no bullets, so the table must show 0 in those places. Both
    // leave the sinking speed at its default of 1.
    LevelSource a, b;
    a.mode = 2; a.requirement = 1; a.bullets = 30; a.minScore = 100; a.threeStars = 300;
    b.mode = 1; b.requirement = 3; b.seconds = 90; b.minScore = 200; b.threeStars = 600;
    EXPECT_EQ(formatLevelTable({a, b}),
              "{\n"
              "  \"json_score_target\": [100, 200],\n"
              "  \"json_map_mode\": [2, 1],\n"
              "  \"json_map_type\": [1, 3],\n"
              "  \"json_map_bullet_count\": [30, 0],\n"
              "  \"json_map_second\": [0, 90],\n"
              "  \"json_score_all_stars\": [300, 600],\n"
              "  \"json_map_sinking_speed\": [1, 1]\n"
              "}\n");
}

TEST(LevelSourceTest, TheShippedLevelsParseAndShowEveryKindModeAndGoal) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(BUBBLE_TEST_DIR) / ".." / ".." / "resources" / "levels";
    std::set<int> kinds, modes, goals;
    int count = 0;
    // Directory order is unspecified, which does no harm because the values only go into sets.
    // Every entry has to parse, so a stray file in this folder fails the test.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        LevelSource level;
        std::string problem;
        ASSERT_TRUE(parseLevelSource(text.str(), level, problem)) << entry.path() << ": " << problem;
        EXPECT_EQ(level.grid.columns, 10) << entry.path();
        modes.insert(level.mode);
        goals.insert(level.requirement);
        for (const auto& row : level.grid.cells)
            for (int v : row)
                if (v > 0) kinds.insert(v);
        ++count;
    }
    EXPECT_GE(count, 5);
    EXPECT_EQ(modes, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(goals, (std::set<int>{1, 2, 3}));
    for (int kind = 1; kind <= 61; ++kind)
        if (isKnownBubbleKind(kind)) {
            // Numbers in the range that are not known kinds are skipped. A newly added kind up to
            // 61 therefore needs a shipped level that uses it.
            EXPECT_TRUE(kinds.count(kind)) << "no level holds kind " << kind;
        }
}

} // namespace

TEST(LevelSourceTest, AGridTextWithoutBothHeaderNumbersDoesNotLoad) {
    // The inputs cover a missing second number, empty numbers, a negative one, and two numbers
    // whose product does not fit in 32 bits. All must be refused as a header problem, with the
    // grid still empty afterwards.
    for (const char* text : {"2147483647", "-7", "-7#", "#", "5#-1#1", "2147483647#2147483647#1"}) {
        MapData grid;
        std::string problem;
        EXPECT_FALSE(levelfiles::parseGridText(text, grid, problem)) << text;
        EXPECT_NE(problem.find("grid header"), std::string::npos) << text << ": " << problem;
        EXPECT_EQ(grid.columns, 0) << text;
        EXPECT_TRUE(grid.cells.empty()) << text;
    }
}
