/*
 * Checks how the whole board moves: bounces after combos, sinking in the descending mode, the
 * failure line, settling after a shot and the climb of moveToTop. The tests build a board from
 * rows of bubble kinds, a mode and a start height, trigger a motion, then step simulated time
 * through the harness and compare positions. Heights grow upwards, and the limits are fractions of
 * kScreen.
 */
#include "BoardFixture.h"

#include "gameplay/level/LevelData.h"

#include <algorithm>

namespace {

using BoardMotionTest = BoardFixture;

constexpr float kScreen = 1334;

TEST_F(BoardMotionTest, AComboBouncesTheDescendingBoardUpByItsRule) {
    useEightyPointBubbles();
    struct Case { int combo; float bottom, rise; };
    // With eighty-point bubbles a row is 69 high. Combo 1 lifts by a third of that, 23, and combo
    // 4 by 2.5 times as much. Combos 12 and 30 both give 138, two rows, so the rise is capped.
    // From 900 only 933.8 - 900 = 33.8 is left, less than the 57.5 that combo 4 would give.
    const Case cases[] = {
        {1, 400, 23},
        {4, 400, 57.5f},
        {12, 400, 138},
        {30, 400, 138},
        {4, 900, 0.7f * kScreen - 900}, // stops at the bounce-up line
    };
    for (const Case& c : cases) {
        // The bottom line lies three rows of 69 plus 34 below the position, so a bottom of 400
        // needs a position of 641.
        build({{1, 1, 1}, {1, 1, 0}, {1, 1, 1}}, 3, c.bottom + 3 * 69 + 34);
        ASSERT_FLOAT_EQ(board->getBottomLineY(), c.bottom);
        const float y = board->getPositionY();
        board->bounceUpWhenGotCombo(c.combo);
        EXPECT_TRUE(board->getIsBouncingUp());
        harness.advance(0.32);
        EXPECT_NEAR(board->getPositionY() - y, c.rise, 1e-3) << "combo " << c.combo;
        EXPECT_FALSE(board->getIsBouncingUp());
        layer->removeAllChildren();
    }

    // At or above the line nothing moves, and no combo means no move either.
    for (int combo : {3, 0}) {
        // Combo 3 starts with its bottom at 940, over the line at 933.8. Combo 0 starts at 400
        // with room to rise, so only the missing combo holds it back.
        build({{1, 1, 1}, {1, 1, 0}, {1, 1, 1}}, 3, combo ? 940 + 3 * 69 + 34 : 400 + 3 * 69 + 34);
        const float y = board->getPositionY();
        board->bounceUpWhenGotCombo(combo);
        EXPECT_FALSE(board->getIsBouncingUp());
        harness.advance(0.32);
        EXPECT_EQ(board->getPositionY(), y);
    }
}

TEST_F(BoardMotionTest, AComboShotInDescendingModeBouncesTheBoard) {
    useEightyPointBubbles();
    build({{2, 2, 1, 1}, {0, 0, 0, 0}}, 3, 600);
    // The shot completes a group of three 2s, and their break starts the bounce.
    shoot(1, 0, 2);
    // One row left: bottom line at 600 - (69 + 34); a first combo lifts by H / 3.
    harness.advance(0.3);
    EXPECT_NEAR(board->getPositionY(), 600 + 23, 1e-3);
}

TEST_F(BoardMotionTest, TheDescendingBoardSinksFasterWhileItIsHigh) {
    // One row of default bubbles puts the bottom 96 under the position, at 1204. It stays over the
    // 933.8 line for all hundred steps, so the fast rate applies throughout.
    build({{1, 1, 1}}, 3, 1300);
    ASSERT_FALSE(board->isLowestBubbleBelowBounceUpLine());
    float y = board->getPositionY();
    for (int i = 0; i < 100; ++i) board->pressDown(0.01f);
    EXPECT_NEAR(y - board->getPositionY(), 0.03f * kScreen, 1e-2);

    board->setPositionY(700);
    ASSERT_TRUE(board->isLowestBubbleBelowBounceUpLine());
    y = board->getPositionY();
    board->pressDown(1.0f);
    EXPECT_NEAR(y - board->getPositionY(), 0.01f * kScreen, 1e-3);

    // Not while bouncing, and never outside the descending mode.
    board->bounceUpWhenGotCombo(1);
    // No time has been stepped since the bounce began, so it is still running when pressDown is
    // called.
    y = board->getPositionY();
    board->pressDown(1.0f);
    EXPECT_EQ(board->getPositionY(), y);
    build({{1, 1, 1}}, 2, 1300);
    board->pressDown(1.0f);
    EXPECT_EQ(board->getPositionY(), 1300);
}

TEST_F(BoardMotionTest, TheTerminalLineDecidesTheDescendingFailure) {
    build({{1, 1, 1}}, 3, 500);
    const float bottom = board->getBottomLineY(); // 500 - 96
    EXPECT_FALSE(board->isLowestBubbleBelowTerminalLine());
    // The line is at 320.16, so a bottom of 404 is 83.84 away, cut to 83.
    EXPECT_EQ(board->bottomRowDistanceFromEndLine(), static_cast<int>(bottom - 0.24f * kScreen));
    board->setPositionY(0.24f * kScreen + 96 - 1);
    EXPECT_TRUE(board->isLowestBubbleBelowTerminalLine());
    EXPECT_LT(board->bottomRowDistanceFromEndLine(), 1);
}

TEST_F(BoardMotionTest, AfterAShotAShortBoardComesDownToTheTopLine) {
    build({{1, 1, 2, 2}, {3, 3, 4, 0}, {1, 1, 2, 2}, {3, 3, 0, 0}}, 2, 1300);
    const float top = static_cast<float>(static_cast<int>(kScreen * 0.89f));
    // The 1 lands under two 2s and matches nothing, so all four rows stay.
    shoot(3, 2, 1);
    EXPECT_TRUE(board->getIsRejustingPosition());
    float lowest = board->getPositionY();
    // The dip below the goal is over by the last frame, so the lowest point has to be sampled
    // frame by frame.
    for (int frame = 0; frame < 35; ++frame) {
        harness.runFrames(1);
        lowest = std::min(lowest, board->getPositionY());
    }
    EXPECT_FLOAT_EQ(lowest, top - 10) << "overshoots on the way";
    EXPECT_FLOAT_EQ(board->getPositionY(), top);
    EXPECT_FALSE(board->getIsRejustingPosition());
    EXPECT_FALSE(board->getVisibleColourSamples().empty());
}

TEST_F(BoardMotionTest, AfterAShotALongBoardRisesUntilElevenRowsHangBelowTheTopLine) {
    BoardFixture::Rows rows(14, std::vector<int>{1, 2, 3, 4});
    for (size_t r = 1; r < rows.size(); r += 2) rows[r][3] = 0;
    build(rows, 2, kScreen * 0.89f);
    shoot(14, 0, 5);
    EXPECT_EQ(board->getRowCount(), 15);
    // Fifteen rows less the eleven that may hang leave four above the top line, hence four grid
    // heights.
    const float target = static_cast<float>(static_cast<int>(kScreen * 0.89f + 4 * board->getGridHeight()));
    float highest = board->getPositionY();
    for (int frame = 0; frame < 35; ++frame) {
        harness.runFrames(1);
        highest = std::max(highest, board->getPositionY());
    }
    EXPECT_FLOAT_EQ(highest, target + 10);
    EXPECT_FLOAT_EQ(board->getPositionY(), target);
}

TEST_F(BoardMotionTest, MoveToTopRisesIntoViewWhileTheRowsPopIn) {
    BoardFixture::Rows rows(10, std::vector<int>{1, 2, 3, 4});
    for (size_t r = 1; r < rows.size(); r += 2) rows[r][3] = 0;
    build(rows, 2, 0);
    board->moveToTop();
    EXPECT_TRUE(board->getIsRejustingPosition());
    // The climb starts here whatever the position was before; build had left the board at 0.
    EXPECT_FLOAT_EQ(board->getPositionY(), 0.3f * kScreen);
    EXPECT_EQ(board->getBubbleAt(0, 0)->getScale(), 0);
    const float target = static_cast<float>(board->calculateMaxPositionY());
    // Four of the ten rows end above the top line, so six hang below it, not the eleven allowed
    // after a shot.
    EXPECT_EQ(target, static_cast<int>(kScreen * 0.89f) + 4 * board->getGridHeight());
    // The climb runs at 500 points a second but lasts at most 4 seconds.
    const float d = std::min((target - 0.3f * kScreen) / 500, 4.0f);
    harness.advance(d);
    EXPECT_GT(board->getPositionY(), target) << "rises 10 past its place first";
    EXPECT_LE(board->getPositionY(), target + 10);
    EXPECT_EQ(board->getBubbleAt(9, 0)->getScale(), 1) << "every row has appeared";
    harness.advance(0.12);
    EXPECT_FLOAT_EQ(board->getPositionY(), target);
    EXPECT_FALSE(board->getIsRejustingPosition());
    // These are the colours of the bottom row, whose 4 was emptied above.
    EXPECT_EQ(board->getVisibleColourSamples(), (std::vector<int>{1, 2, 3}));
}

} // namespace
