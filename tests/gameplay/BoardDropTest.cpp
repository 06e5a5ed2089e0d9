/*
 * Checks what leaves the board once a match has removed the bubbles that held it: ordinary bubbles
 * fall, magnets (13) hold their neighbours, balloons (18) float off. Each test builds a small
 * level, completes a group of three 2s with one shot, then reads the remaining picture, the
 * `fallen` list filled by the board's callback, and the score.
 */
#include "BoardFixture.h"

#include "gameplay/level/LevelData.h"

namespace {

using BoardDropTest = BoardFixture;
using Strings = std::vector<std::string>;

// A balloon in flight is a plain sprite on the board, so any direct child that is a Sprite but not
// a Bubble counts.
int balloonsOn(eng::Node* board) {
    int n = 0;
    for (const auto& child : board->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(child.get()); s && !dynamic_cast<Bubble*>(child.get())) ++n;
    return n;
}

TEST_F(BoardDropTest, BreakingTheOnlyLinkDropsTheWholeCluster) {
    build({{4, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0}, {5, 5, 0, 0, 0, 0}});
    // Taken before the shot, while the 5s still hang in their cells.
    const eng::Vec2 left = screenPointOf(2, 0), right = screenPointOf(2, 1);
    shoot(1, 2, 2);
    EXPECT_EQ(picture(), (Strings{"4 . . . . ."}));
    ASSERT_EQ(fallen.size(), 2u);
    EXPECT_EQ(fallen[0]->getBubbleIndex(), 5);
    EXPECT_EQ(fallen[0]->getPosition(), left) << "falling bubbles start where they hung, in screen points";
    EXPECT_EQ(fallen[1]->getPosition(), right);
    // The three popped 2s make 30; the two 5s add nothing.
    EXPECT_EQ(level()->getScore(), 30) << "falling bubbles score in the buckets, not here";
    EXPECT_EQ(board->getRowCount(), 1);
}

TEST_F(BoardDropTest, AMagnetHoldsWhatHangsFromIt) {
    build({{4, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0}, {5, 13, 0, 0, 0, 0}});
    shoot(1, 2, 2);
    EXPECT_EQ(picture(), (Strings{"4 . . . . .", ". . . . . .", "5 13 . . . ."}));
    EXPECT_TRUE(fallen.empty());
}

TEST_F(BoardDropTest, AMagnetWithNothingAroundItFallsEvenFromTheTopRow) {
    // The popped 2s were the magnet's only neighbours.
    build({{13, 2, 2, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
    shoot(1, 2, 2);
    EXPECT_TRUE(board->isMapCleared());
    ASSERT_EQ(fallen.size(), 1u);
    EXPECT_EQ(fallen[0]->getBubbleIndex(), 13);
    EXPECT_TRUE(board->getFixedBubbles().empty());
}

TEST_F(BoardDropTest, AnUnheldBalloonFloatsAwayInsteadOfFalling) {
    build({{2, 2, 0, 0, 0, 0}, {18, 0, 0, 0, 0, 0}});
    shoot(1, 1, 2);
    EXPECT_TRUE(board->isMapCleared());
    EXPECT_TRUE(fallen.empty());
    EXPECT_EQ(level()->getScore(), 30);
    ASSERT_EQ(balloonsOn(board), 1);
    // With the 0.1 s run by shoot this makes at most 2.1 s of rising; the next 1.1 s pass the 3 s
    // mark.
    harness.advance(2.0);
    EXPECT_EQ(balloonsOn(board), 1) << "still rising";
    harness.advance(1.1);
    EXPECT_EQ(balloonsOn(board), 0) << "gone after one screen height in 3 s";
}

TEST_F(BoardDropTest, FallingPiecesComeFromTheFactoryWhenOneIsSet) {
    build({{4, 0, 0, 0, 0, 0}, {2, 2, 0, 0, 0, 0}, {5, 0, 0, 0, 0, 0}});
    std::vector<int> asked;
    board->setFallingBubbleFactory([&](int kind) {
        asked.push_back(kind);
        return Bubble::createWithIndex(kind);
    });
    shoot(1, 2, 2);
    // One request, for the falling 5; the popped 2s ask for nothing.
    EXPECT_EQ(asked, (std::vector<int>{5}));
    EXPECT_EQ(fallen.size(), 1u);
}

} // namespace
