/*
 * Pins down the board's geometry and the queries built on it: cell centres, neighbours, collision
 * of a flying point, row counts, colour samples for the next shot and the limits of the board's
 * height. Most tests build a board and ask it directly, without a shot. Where exact points matter,
 * useEightyPointBubbles comes before build; elsewhere sizes come from the loaded atlas.
 */
#include "BoardFixture.h"

#include "engine/platform/Device.h"
#include "gameplay/level/LevelData.h"

#include <cstdlib>
#include <set>

namespace {

using BoardGridTest = BoardFixture;

// Keeps the list's order, because the neighbour tests compare order as well as content.
std::vector<std::pair<int, int>> cellsOf(const BubbleMapPanel::BubbleList& list) {
    std::vector<std::pair<int, int>> cells;
    for (const auto& b : list) cells.emplace_back(b->getRowNumberInMap(), b->getColumnNumberInMap());
    return cells;
}

TEST_F(BoardGridTest, CellCentresFollowTheOffsetRows) {
    useEightyPointBubbles();
    build({{1}});
    EXPECT_EQ(board->getGridWidth(), 80);
    EXPECT_EQ(board->getGridHeight(), 69);
    struct Case { int row, column; float x, y; };
    // x is 40 + 80 * column, plus 40 in odd rows; y is -34 - 69 * row, negative as the board's
    // origin is its top. Cell (2, 3) gives 40 + 240 = 280 and -34 - 138 = -172.
    for (Case c : {Case{0, 0, 40, -34}, Case{1, 0, 80, -103}, Case{2, 3, 280, -172}}) {
        EXPECT_EQ(board->getCellCentre(c.row, c.column), eng::Vec2(c.x, c.y)) << c.row << "," << c.column;
    }
    EXPECT_EQ(board->getBubbleAt(0, 0)->getPosition(), eng::Vec2(40, -34));
}

TEST_F(BoardGridTest, NeighboursComeInTheirFixedOrderAndStayOnTheBoard) {
    Rows full(4, std::vector<int>(6, 1));
    build(full);
    // Row above, own row, row below. An even row touches its own column and the one before it in
    // the rows next to it, an odd row its own column and the one after.
    EXPECT_EQ(cellsOf(board->getBubblesAround(board->getBubbleAt(2, 3))),
              (std::vector<std::pair<int, int>>{{1, 3}, {1, 2}, {2, 2}, {2, 4}, {3, 3}, {3, 2}}));
    EXPECT_EQ(cellsOf(board->getBubblesAround(board->getBubbleAt(1, 3))),
              (std::vector<std::pair<int, int>>{{0, 3}, {0, 4}, {1, 2}, {1, 4}, {2, 3}, {2, 4}}));
    // Column 0 of an even row never looks at column -1 (which would be the row above's end).
    EXPECT_EQ(cellsOf(board->getBubblesAround(board->getBubbleAt(2, 0))),
              (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {3, 0}}));
    // The mirror case: an odd row's last cell has no column 6 to look at.
    EXPECT_EQ(cellsOf(board->getBubblesAround(board->getBubbleAt(1, 5))),
              (std::vector<std::pair<int, int>>{{0, 5}, {1, 4}, {2, 5}}));
    EXPECT_EQ(cellsOf(board->getBubblesOnTheSameRow(3)),
              (std::vector<std::pair<int, int>>{{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}));
    // Row times column count plus column: 2 * 6 + 3.
    EXPECT_EQ(board->convertToMapKey(2, 3), 15);
    EXPECT_EQ(board->getMapWidth(), 6 * board->getGridWidth());
}

TEST_F(BoardGridTest, FlightPointsCollideAtTheTopAndNearBubblesOnly) {
    useEightyPointBubbles();
    build({{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 3, 0, 0}}, 2, 1000);
    const eng::Vec2 bubble = screenPointOf(2, 1); // board (120, -172)
    struct Case { eng::Vec2 point; bool hit; const char* why; };
    // Two rules give a hit: lying in row 0's band, 69 high, or anywhere above it, and lying within
    // 0.9 * 80 = 72 of a bubble. The diagonal (50, 50) is about 70.7 long, so it hits, while 73
    // straight up misses.
    const Case cases[] = {
        {{200, 1000 - 10}, true, "inside row 0's band"},
        {{200, 1000 - 68}, true, "still row 0's band"},
        {{200, 1000 + 300}, true, "above the board"},
        {{280, 1000 - 103}, false, "row 1 far from any bubble"},
        {bubble + eng::Vec2(0, 71), true, "71 above the bubble, inside 0.9 x 80"},
        {bubble + eng::Vec2(50, 50), true, "71 away diagonally"},
        {bubble + eng::Vec2(0, 73), false, "73 above: outside 72"},
        {bubble + eng::Vec2(160, 0), false, "two cells to the right"},
    };
    for (const Case& c : cases) EXPECT_EQ(board->hasCollidedWithBubblesInMap(c.point), c.hit) << c.why;

    // An empty board still has a top.
    build({});
    // 20 below the top is inside row 0's band even without bubbles; 300 below has nothing to hit.
    EXPECT_TRUE(board->hasCollidedWithBubblesInMap(eng::Vec2(300, 1000 - 20)));
    EXPECT_FALSE(board->hasCollidedWithBubblesInMap(eng::Vec2(300, 1000 - 300)));
}

TEST_F(BoardGridTest, AnEmptyBoardCountsNoRowsAndOffersColourOne) {
    build({{0, 0, 0}, {0, 0, 0}});
    // Right after building, the count is that of the level's rows, empty or not; updateRowCount
    // brings it down to the rows in use.
    EXPECT_EQ(board->getRowCount(), 2);
    board->updateRowCount();
    EXPECT_EQ(board->getRowCount(), 0);
    board->updateVisibleBubblesSamplesList();
    EXPECT_TRUE(board->getVisibleColourSamples().empty());
    // With no samples to draw from, the answer falls back to 1.
    EXPECT_EQ(board->getARandomBubble(), 1);
    EXPECT_TRUE(board->isMapCleared());
}

TEST_F(BoardGridTest, SamplesTakeThreeColoursFromTheLowestVisibleRowsFirst) {
    build({{3, 3, 3, 3, 3, 3}, {2, 5, 1, 0, 0, 0}, {0, 2, 0, 34, 2, 0}}, 2, 1000);
    board->updateVisibleBubblesSamplesList();
    // The lowest row gives 2, then 4, as 34 counts as colour 4. The row above repeats 2 and adds
    // 5, which makes three, so its 1 and the 3s on top are not reached.
    EXPECT_EQ(board->getVisibleColourSamples(), (std::vector<int>{2, 4, 5}));

    // Specials are skipped; the search stops at the first bubble above the top line.
    build({{1, 1, 1, 1}, {4, 0, 0, 0}, {11, 12, 60, 0}}, 2, 1334 * 0.89f + 64 * 1.5f);
    board->updateVisibleBubblesSamplesList();
    EXPECT_TRUE(board->getVisibleColourSamples().empty());
    // 32 points lower than before (64 against 96 above the line), which brings row 1's 4 into
    // reach but leaves the 1s of row 0 out.
    board->setPositionY(1334 * 0.89f + 64);
    board->updateVisibleBubblesSamplesList();
    EXPECT_EQ(board->getVisibleColourSamples(), (std::vector<int>{4}));
}

TEST_F(BoardGridTest, RandomShotColoursComeFromTheSamples) {
    build({{2, 2, 5, 5, 31, 31}});
    board->updateVisibleBubblesSamplesList();
    // In order of discovery, with 31 counting as colour 1.
    ASSERT_EQ(board->getVisibleColourSamples(), (std::vector<int>{2, 5, 1}));
    std::srand(42);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        first.push_back(board->getARandomBubble());
        seen.insert(first.back());
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 5}));
    // The same seed has to give the same 60 draws, so a draw depends on nothing but rand and the
    // samples.
    std::srand(42);
    for (int i = 0; i < 60; ++i) ASSERT_EQ(board->getARandomBubble(), first[i]) << "draw " << i;
}

TEST_F(BoardGridTest, TheHighestBoardPositionKeepsSixRowsBelowTheTopLine) {
    const int top = static_cast<int>(1334 * 0.89f);
    build(Rows(4, std::vector<int>(4, 1)));
    EXPECT_EQ(board->calculateMaxPositionY(), top);
    // Four rows: 1187.26 - 7 * 64 = 739.26, cut to 739.
    EXPECT_EQ(board->calculateMinPositionY(), static_cast<int>(1334 * 0.89f + 64 * (4 - 11)));
    build(Rows(10, std::vector<int>(4, 1)));
    // Ten rows are four more than six, so the board may stand four row heights above the line.
    EXPECT_EQ(board->calculateMaxPositionY(), top + 4 * board->getGridHeight());
}

TEST_F(BoardGridTest, OnAnIpadTheBoardGetsAnEmptyColumnOnEachSide) {
    // Set before build, since the extra columns are part of the board as it is created.
    eng::Device::setIpad(true);
    build({{1, 2, 3}, {4, 5, 0}});
    // Three columns in the level plus one empty on each side; the level's column 0 becomes column
    // 1.
    EXPECT_EQ(board->getColumnCount(), 5);
    EXPECT_EQ(picture(), (std::vector<std::string>{". 1 2 3 .", ". 4 5 . ."}));
    // The top line is lower on the tablet's wider screen.
    EXPECT_EQ(board->calculateMaxPositionY(), static_cast<int>(1334 * 0.86f));
}

TEST_F(BoardGridTest, RequirementQueriesSeeBalloonsAndMachines) {
    build({{1, 18, 0}, {0, 0, 0}});
    EXPECT_TRUE(board->isExistBubbleInMap(18));
    EXPECT_FALSE(board->isExistBubbleInMap(20));
    // The 1 and the balloon; empty cells add no entry.
    EXPECT_EQ(board->getFixedBubbles().size(), 2u);
}

} // namespace
