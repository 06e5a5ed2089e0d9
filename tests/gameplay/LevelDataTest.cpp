/*
 * Checks how LevelData loads a level and keeps the running state of an attempt. Each test stores
 * grid texts or a table through files, then calls setLevel, which reads both again on every call,
 * and looks at the results through getters. Grid files are numbered from 1 and level indices from
 * 0, so index 0 reads grid 1, while the table arrays are indexed from 0. The remaining tests cover
 * limits on numbers, stars, change handlers and resetting.
 */
#include "gameplay/level/LevelData.h"

#include "StoredLevels.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

// Counts its own calls and, when order is set, adds its id to a list shared with other handlers,
// which shows the sequence in which they were called.
struct CountingHandler : LevelDataHandler {
    std::vector<int>* order = nullptr;
    int id = 0;
    int calls = 0;
    void dataChangeHandler() override {
        ++calls;
        if (order) order->push_back(id);
    }
};

// LevelData is one shared instance, so it is released before and after each test to keep state
// from leaking between them. The files member is built before SetUp and destroyed after TearDown,
// so the stored levels outlive the instance that reads them.
class LevelDataTest : public ::testing::Test {
protected:
    void SetUp() override { LevelData::releaseInstance(); }
    void TearDown() override { LevelData::releaseInstance(); }
    // Fetches the instance on every call, so no pointer is kept across a release.
    LevelData* data() { return LevelData::getInstance(); }
    StoredLevels files;
};

std::vector<std::vector<int>> cellsOf(const MapData& grid) { return grid.cells; }

// The text holds columns, rows and then the cells row by row: 3#2#1#0#2#0#4#4 is three columns by
// two rows, with 1 0 2 above 0 4 4. Cells missing at the end are 0.
TEST_F(LevelDataTest, GridTextsBecomeGridsAsAtoiReadsThem) {
    struct Case { const char* plain; int columns, rows; std::vector<std::vector<int>> cells; };
    const Case cases[] = {
        {"3#2#1#0#2#0#4#4", 3, 2, {{1, 0, 2}, {0, 4, 4}}},
        {"2#1#5", 2, 1, {{5, 0}}},
        {"#2##1#5#", 2, 1, {{5, 0}}},                  // empty tokens are not counted
        {"2#1#5#6#7#8", 2, 1, {{5, 6}}},               // values beyond the grid are ignored
        {"2#2#3x#abc#-4#+12", 2, 2, {{3, 0}, {-4, 12}}}, // garbage reads as atoi reads it
        {"0#3#1#2", 0, 3, {{}, {}, {}}},               // no columns: the values have no cell
        {" 2#1# 9", 2, 1, {{9, 0}}},
    };
    for (const Case& c : cases) {
        files.writeGridText(1, c.plain);
        data()->setLevel(0);
        const MapData& grid = data()->getMapData();
        EXPECT_EQ(grid.columns, c.columns) << c.plain;
        EXPECT_EQ(grid.rows, c.rows) << c.plain;
        EXPECT_EQ(cellsOf(grid), c.cells) << c.plain;
    }
}

// A header with a negative or far too large size is refused as a whole, so both dimensions read 0
// and not just the bad one. In the last header the product of the sizes would not even fit an int.
TEST_F(LevelDataTest, AbsurdGridHeadersGiveAnEmptyGridAndOneLogLine) {
    const char* const headers[] = {"65#2#1", "10#513#1", "-1#4#1", "10#-2", "2147483647#2147483647#1"};
    // Silences the output only; the lines are still counted, as the check on logCount needs. The
    // switch is global, so it is turned back on at the end.
    eng::setLogEnabled(false);
    for (const char* plain : headers) {
        files.writeGridText(1, plain);
        eng::resetLogCount();
        data()->setLevel(0);
        EXPECT_EQ(data()->getMapData().columns, 0) << plain;
        EXPECT_EQ(data()->getMapData().rows, 0) << plain;
        EXPECT_TRUE(data()->getMapData().cells.empty()) << plain;
        EXPECT_EQ(eng::logCount(), 1) << plain;
    }
    eng::setLogEnabled(true);
}

TEST_F(LevelDataTest, SetLevelReadsItsGridFileAndTableEntry) {
    // After the cells, makeLevel takes the bubble budget, the seconds, the minimum score and the
    // three-star score. The two levels differ in each value checked below, so reading the wrong
    // entry would show.
    files.writeLevels({makeLevel(2, 1, {{1, 2}}, 30, 0, 100, 300), makeLevel(1, 2, {{18, 3, 3}}, 0, 90, 200, 900)});
    data()->setLevel(1);
    EXPECT_EQ(data()->getLevel(), 1);
    EXPECT_EQ(data()->getLevelType(), 1);
    EXPECT_EQ(data()->getLevelRequirement(), 2);
    EXPECT_EQ(data()->getRemainSeconds(), 90);
    EXPECT_EQ(data()->getMinimunScore(), 200);
    EXPECT_EQ(data()->getScoreToEarnThreeStars(), 900);
    EXPECT_EQ(cellsOf(data()->getMapData()), (std::vector<std::vector<int>>{{18, 3, 3}}));

    // A missing grid file is an empty board (index 70 reads map_71, which no level has).
    data()->setLevel(70);
    EXPECT_EQ(data()->getMapData().rows, 0);
    EXPECT_TRUE(data()->getMapData().cells.empty());
}

// The table gets 71 entries and only the last is 77. Index 75 must therefore be lowered to 70
// before both the table and the grid file are read.
TEST_F(LevelDataTest, LevelsAboveSeventyAreClampedToIndexSeventy) {
    files.writeGridText(71, "1#1#4");
    std::string table = "{\"json_map_bullet_count\": [";
    for (int i = 0; i <= 70; ++i) {
        if (i) table += ',';
        table += std::to_string(i == 70 ? 77 : 1);
    }
    files.writeTableText(table + "]}");
    data()->setLevel(75);
    EXPECT_EQ(data()->getLevel(), 70);
    EXPECT_EQ(data()->getBulletLeftCount(), 77);
    EXPECT_EQ(data()->getMapData().at(0, 0), 4);
}

// The key json_map_mode fills getLevelType, and json_map_type fills getLevelRequirement. One
// unreadable entry affects only its own field: at index 2 the minimum score is 0 because its array
// is too short, while the type still reads 1.
TEST_F(LevelDataTest, TableEntriesThatCannotBeReadAreZeroNotThePreviousLevelsValues) {
    files.writeTableText(R"({"json_score_target": [100, 200], "json_map_mode": [2, 3, 1],
                             "json_map_type": 5, "json_map_bullet_count": [30, "x", 10],
                             "json_map_second": [90], "json_score_all_stars": [300, 600, 900]})");
    // Index 0 is loaded first because it fills the fields with values that would show up later if
    // they were not cleared.
    data()->setLevel(0);
    EXPECT_EQ(data()->getMinimunScore(), 100);
    EXPECT_EQ(data()->getBulletLeftCount(), 30);
    EXPECT_EQ(data()->getRemainSeconds(), 90);
    data()->setLevel(2);
    EXPECT_EQ(data()->getMinimunScore(), 0);     // array too short
    EXPECT_EQ(data()->getRemainSeconds(), 0);
    EXPECT_EQ(data()->getLevelType(), 1);
    EXPECT_EQ(data()->getLevelRequirement(), 0); // not an array
    EXPECT_EQ(data()->getBulletLeftCount(), 10);
    data()->setLevel(1);
    EXPECT_EQ(data()->getBulletLeftCount(), 0); // not an integer
    EXPECT_EQ(data()->getScoreToEarnThreeStars(), 600);

    // Negative levels and tables that do not parse leave every field at zero.
    data()->setLevel(-3);
    EXPECT_EQ(data()->getLevel(), -3);
    EXPECT_EQ(data()->getScoreToEarnThreeStars(), 0);
    for (const char* table : {"{\"json_score_all_stars\": [1, 2, 3,", "[1, 2]"}) {
        // In the first pass this loads 600 and type 3 from the table above, so the zeros below
        // prove that a broken table clears old values.
        data()->setLevel(1);
        files.writeTableText(table);
        data()->setLevel(0);
        EXPECT_EQ(data()->getScoreToEarnThreeStars(), 0) << table;
        EXPECT_EQ(data()->getLevelType(), 0) << table;
    }
}

TEST_F(LevelDataTest, TheSinkingSpeedIsReadPerLevelAndOldTablesMeanTheRulesSpeed) {
    // A table as levels were stored before they had a speed: every level sinks at the rules' speed.
    files.writeTableText(R"({"json_score_target": [100, 200], "json_map_mode": [3, 3],
                             "json_score_all_stars": [300, 600]})");
    for (int i : {0, 1}) {
        data()->setLevel(i);
        EXPECT_EQ(data()->getSinkingSpeed(), 1.0);
        EXPECT_EQ(data()->getLevelType(), 3);
        EXPECT_EQ(data()->getMinimunScore(), 100 * (i + 1)) << "old tables keep every other value";
    }
    files.writeTableText(R"({"json_map_mode": [3, 3, 3, 3, 3, 3],
                             "json_map_sinking_speed": [2, 0.75, "fast", 99, -1]})");
    // A missing or non-numeric speed falls back to 1 and not to 0 as the other fields do. Numbers
    // out of range move to the nearest limit: 99 becomes the maximum and -1 the minimum.
    const double expected[] = {2, 0.75, 1, kMaxSinkingSpeed, kMinSinkingSpeed, 1};
    for (int i = 0; i < 6; ++i) {
        data()->setLevel(i);
        EXPECT_DOUBLE_EQ(data()->getSinkingSpeed(), expected[i]) << "level index " << i;
    }
    // What the packer writes reads back as the level said.
    LevelSource fast = makeLevel(3, 1, {{1, 2}});
    fast.sinkingSpeed = 1.5;
    files.writeLevels({makeLevel(3, 1, {{1, 2}}), fast});
    data()->setLevel(1);
    EXPECT_DOUBLE_EQ(data()->getSinkingSpeed(), 1.5);
    // Goes back from the fast level to the one with the default speed, so a leftover 1.5 would be
    // noticed.
    data()->setLevel(0);
    EXPECT_DOUBLE_EQ(data()->getSinkingSpeed(), 1.0) << "not left over from the level before";
}

TEST_F(LevelDataTest, HugeTableNumbersAreClampedAndTheirArithmeticSaturates) {
    files.writeTableText(R"({"json_score_target": [2147483647], "json_map_bullet_count": [2147483647],
                             "json_map_second": [-2147483648], "json_score_all_stars": [2147483647]})");
    data()->setLevel(0);
    EXPECT_EQ(data()->getMinimunScore(), LevelData::kMaxTableScore);
    EXPECT_EQ(data()->getBulletLeftCount(), LevelData::kMaxBubbleBudget);
    EXPECT_EQ(data()->getRemainSeconds(), 0);
    EXPECT_EQ(data()->getScoreToEarnThreeStars(), LevelData::kMaxTableScore);
    // Exactly two thirds of the three-star score, the lowest score that earns two stars.
    data()->setScore(LevelData::kMaxTableScore * 2 / 3);
    EXPECT_EQ(data()->getEarnedStarsCount(), 2);

    // Counters never wrap round, whatever is added.
    data()->addBullet(2147483647);
    data()->addTime(2147483647);
    data()->addTime(5);
    EXPECT_EQ(data()->getBulletLeftCount(), 2147483647);
    EXPECT_EQ(data()->getRemainSeconds(), 2147483647);
    // Taking away the lowest int would mean adding more than an int can hold, so the counter stays
    // at its maximum. The value is written as a subtraction because 2147483648 itself does not fit
    // an int.
    data()->reduceTime(-2147483647 - 1);
    EXPECT_EQ(data()->getRemainSeconds(), 2147483647);
    data()->setHasActivatedDoubleProp(true);
    data()->setScore(2000000000);
    // The prop makes this 4000000000 before it is added, so the doubling has to be kept from
    // overflowing as well as the sum.
    data()->addScore(2000000000);
    EXPECT_EQ(data()->getScore(), 2147483647);
}

// The limits are a third and two thirds in whole numbers: for 100 they are 33 and 66, so 65 earns
// one star and 66 earns two.
TEST_F(LevelDataTest, StarsAreComputedOnceFromTheThreeStarScore) {
    files.writeTableText(R"({"json_score_all_stars": [100]})");
    struct Case { int score, stars; };
    for (Case c : {Case{32, 0}, Case{33, 1}, Case{65, 1}, Case{66, 2}, Case{99, 2}, Case{100, 3}, Case{500, 3}}) {
        // Loading the level again forgets the stars of the case before; without it the first
        // result would be returned for every score.
        data()->setLevel(0);
        data()->setScore(c.score);
        EXPECT_EQ(data()->getEarnedStarsCount(), c.stars) << c.score;
    }
    data()->setLevel(0);
    data()->setScore(70);
    EXPECT_EQ(data()->getEarnedStarsCount(), 2);
    // The score is now 170, enough for three stars, but the count worked out at 70 is kept.
    data()->addScore(100);
    EXPECT_EQ(data()->getEarnedStarsCount(), 2);
    // -1 marks the stars as not yet worked out, so the next call computes them from the current
    // score.
    data()->setStarsCount(-1);
    EXPECT_EQ(data()->getEarnedStarsCount(), 3);
}

TEST_F(LevelDataTest, ChangingOperationsNotifyHandlersOnceEachInOrder) {
    std::vector<int> order;
    CountingHandler a, b;
    a.order = b.order = &order;
    a.id = 1;
    b.id = 2;
    data()->addDataChangeHandler(&a);
    data()->addDataChangeHandler(&b);
    // Adding the same handler twice has no effect, so one change still calls it once.
    data()->addDataChangeHandler(&a);
    data()->addScore(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    data()->setHasActivatedDoubleProp(true);
    data()->addScore(10);
    // 10 points from before the prop and 20 for the 10 added with it.
    EXPECT_EQ(data()->getScore(), 30);

    data()->addTime(5);
    // Reductions stop at 0: 5 - 7 leaves 0, not -2. Handlers are told all the same.
    data()->reduceTime(7);
    EXPECT_EQ(data()->getRemainSeconds(), 0);
    data()->addBullet(3);
    data()->reduceBullet(5);
    EXPECT_EQ(data()->getBulletLeftCount(), 0);
    // Two score, two time and two bubble changes; switching on the prop did not notify.
    EXPECT_EQ(a.calls, 6);

    // Plain setters and combos are silent.
    data()->setScore(1);
    data()->setComboCount(3);
    data()->gotCombo();
    EXPECT_EQ(a.calls, 6);
    EXPECT_EQ(data()->getComboCount(), 4);
    EXPECT_EQ(data()->getMaxCombo(), 4);
    // Setting the run back to 0 leaves the maximum alone, and the following run of 1 is too short
    // to raise it.
    data()->setComboCount(0);
    data()->gotCombo();
    EXPECT_EQ(data()->getMaxCombo(), 4);

    data()->removeDataChangeHandler(&a);
    // Removing a handler that is no longer registered does nothing.
    data()->removeDataChangeHandler(&a);
    order.clear();
    data()->addScore(1);
    EXPECT_EQ(order, (std::vector<int>{2}));
    // The handlers are local to this test and are gone before TearDown releases the instance, so
    // none may stay registered.
    data()->removeDataChangeHandler(&b);
}

// Sets the fields of an attempt to values other than their defaults first, so that each check
// after resetData can fail.
TEST_F(LevelDataTest, ResetDataClearsTheAttemptButKeepsTheLevel) {
    files.writeLevels({makeLevel(2, 1, {{1, 2}}, 30)});
    data()->setLevel(0);
    data()->addScore(50);
    data()->setStarsCount(2);
    data()->gotCombo();
    data()->setCurrentPetIndex(3);
    data()->setHasActivatedAimingProp(true);
    data()->setHasGotTimeByWatchAd(true);
    data()->setHasGotPropByWatchAd(1);
    data()->setHasGotPropByWatchAd(7); // no such prop: ignored
    data()->addOneShootOutBubble();
    data()->setIsLevelCleared(true);
    data()->setExtraAward(9);
    data()->reduceBullet(4);
    EXPECT_TRUE(data()->getHasGotPropByWatchAd(1));

    data()->resetData();
    EXPECT_EQ(data()->getScore(), 0);
    EXPECT_EQ(data()->getStarsCount(), -1);
    EXPECT_EQ(data()->getComboCount(), 0);
    EXPECT_EQ(data()->getMaxCombo(), 0);
    EXPECT_EQ(data()->getCurrentPetIndex(), -1);
    EXPECT_FALSE(data()->getHasActivatedAimingProp());
    EXPECT_FALSE(data()->getHasGotTimeByWatchAd());
    EXPECT_FALSE(data()->getHasGotPropByWatchAd(1));
    EXPECT_EQ(data()->getShootOutBubbleCount(), 0);
    EXPECT_FALSE(data()->getIsLevelCleared());
    EXPECT_EQ(data()->getExtraAward(), 0);
    // The level's own values and grid stay, even the spent budget.
    EXPECT_EQ(data()->getBulletLeftCount(), 26);
    EXPECT_EQ(data()->getMapData().at(0, 1), 2);
    // The grid is dropped by a call of its own, as resetData leaves it in place.
    data()->cleanMapData();
    EXPECT_EQ(data()->getMapData().columns, 0);
}

} // namespace
