// The seventy levels the game ships, read as the game reads them: each one loads with a board,
// a mode, a goal and a budget, and nothing on its board makes it impossible to win.

#include "gameplay/bubble/BubbleKind.h"
#include "gameplay/level/LevelData.h"

#include <gtest/gtest.h>

namespace {

constexpr int kLevelCount = 70;
constexpr int kTime = 1, kCount = 2;
constexpr int kClear = 1, kBalloons = 2, kMachines = 3;

// Kinds that only leave the board by falling: in the top row nothing can cut them loose.
bool onlyFalls(int kind) {
    const int type = bubbleTypeOfKind(kind);
    return type == BUBBLE_KIND_BOX || type == BUBBLE_KIND_FRUIT || type == BUBBLE_KIND_BOMB || type == BUBBLE_KIND_BALLOON;
}

int countKind(const MapData& grid, int kind) {
    int n = 0;
    for (const auto& row : grid.cells)
        for (int cell : row) n += cell == kind;
    return n;
}

class BuiltLevels : public ::testing::Test {
protected:
    void SetUp() override { LevelData::releaseInstance(); }
    void TearDown() override { LevelData::releaseInstance(); }
};

TEST_F(BuiltLevels, EverySeventyLoadsAWinnableBoardWithItsGoalsAndBudget) {
    LevelData* data = LevelData::getInstance();
    for (int index = 0; index < kLevelCount; ++index) {
        SCOPED_TRACE(testing::Message() << "level " << index + 1);
        data->setLevel(index);
        const MapData grid = data->getMapData();
        ASSERT_EQ(grid.columns, 10);
        ASSERT_GE(grid.rows, 4);
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.columns; ++c) {
                const int kind = grid.cells[r][c];
                if (kind <= 0) continue;
                EXPECT_TRUE(isKnownBubbleKind(kind)) << "kind " << kind << " at " << r << "," << c;
                if (r % 2 != 0) {
                    EXPECT_LT(c, grid.columns - 1) << "odd rows keep their last cell empty";
                }
                // A box or fruit that can never fall keeps a board from being cleared; a balloon, from being freed.
                if (r == 0 && (data->getLevelRequirement() == kClear || kind == BUBBLE_KIND_BALLOON)) {
                    EXPECT_FALSE(onlyFalls(kind)) << "kind " << kind << " in the top row, column " << c;
                }
            }
        const int type = data->getLevelType();
        ASSERT_TRUE(type >= 1 && type <= 3) << type;
        if (type == kTime) {
            EXPECT_GT(data->getRemainSeconds(), 0);
        }
        if (type == kCount) {
            EXPECT_GT(data->getBulletLeftCount(), 0);
        }
        const int goal = data->getLevelRequirement();
        ASSERT_TRUE(goal >= kClear && goal <= kMachines) << goal;
        if (goal == kBalloons) {
            EXPECT_GT(countKind(grid, BUBBLE_KIND_BALLOON), 0);
        }
        if (goal == kMachines) {
            EXPECT_GT(countKind(grid, BUBBLE_KIND_MACHINE), 0);
        }
        // Passing takes the minimum score; three stars take more than passing.
        EXPECT_GT(data->getMinimunScore(), 0);
        EXPECT_GT(data->getScoreToEarnThreeStars(), data->getMinimunScore());
    }
}

TEST_F(BuiltLevels, AllThreeModesAndGoalsRecurAcrossTheGame) {
    LevelData* data = LevelData::getInstance();
    int modes[4][4] = {}; // by thirds of the game: [third][mode], [third][goal]
    int goals[4][4] = {};
    for (int index = 0; index < kLevelCount; ++index) {
        data->setLevel(index);
        const int third = index * 3 / kLevelCount;
        ++modes[third][data->getLevelType()];
        ++goals[third][data->getLevelRequirement()];
    }
    // The first third still introduces things; from then on every third has every mode and goal.
    for (int third = 1; third < 3; ++third)
        for (int k = 1; k <= 3; ++k) {
            EXPECT_GT(modes[third][k], 0) << "mode " << k << " in third " << third;
            EXPECT_GT(goals[third][k], 0) << "goal " << k << " in third " << third;
        }
}

} // namespace
