#pragma once
// Test fixture for the board: a GameHarness running a scene with a play layer at the origin,
// the bubble atlases loaded, a level written as stored files and a BubbleMapPanel built from
// it, its top at a chosen screen height. Shots go through addShootOutBubbleToMap and the
// engine's clock, the way the play screen hands them over.

#include "StoredLevels.h"
#include "gameplay/board/BubbleMapPanel.h"
#include "gameplay/level/LevelData.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class BoardFixture : public ::testing::Test {
protected:
    using Rows = std::vector<std::vector<int>>;

    void SetUp() override;
    void TearDown() override;

    // Makes "bubble_bottom.png" 80 × 80 (W 80, H 69), the size the worked examples use.
    void useEightyPointBubbles();
    // Writes the level, loads it into LevelData and builds the board with its top at `top`.
    BubbleMapPanel* build(const Rows& rows, int mode = 2, float top = 1000);

    // Screen point of a cell's centre.
    eng::Vec2 screenPointOf(int row, int column) const;
    // Hands over a shot ending at that cell's centre and runs the clock past its resolution.
    void shoot(int row, int column, int kind, float angle = 90);
    // The board as rows of kind indices, '.' for empty cells (rows 0 .. row count - 1).
    std::vector<std::string> picture() const;
    // Sound effects asked for since the last call.
    std::vector<std::string> takeEffects();
    // FlyInfoEffects of this type now on `parent`.
    int flyInfosOn(eng::Node* parent, int type) const;
    LevelData* level() const;

    GameHarness harness;
    StoredLevels files;
    eng::Ptr<eng::Node> layer;
    eng::Ptr<BubbleMapPanel> board;
    std::vector<eng::Ptr<Bubble>> fallen;
    int comboCallbacks = 0;
};
