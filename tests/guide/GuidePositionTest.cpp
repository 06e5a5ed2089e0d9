// Example bubbles sit exactly on the play board's cells, on the phone and the iPad layout.

#include "GuideFixture.h"

#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"

namespace {
// Level index 5 brings no guide of its own.
constexpr int kQuietLevel = 5;
} // namespace

class GuidePosition : public GuideFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The fixture level as a level with no guide of its own, on the layout of the parameter,
    // until it is played; null when it never gets there.
    BubbleMapPanel* playQuietly(const std::string& fixture) {
        eng::Device::setIpad(GetParam());
        storeLevels(fixture, kQuietLevel + 1);
        if (!play(kQuietLevel) || !runUntil([this] { return layer->getGameState() == GAME_STATE_PLAYING; }, 6))
            return nullptr;
        return layer->getBoard();
    }
};

TEST_P(GuidePosition, ExampleBubblesLandOnBoardCellsInBothRowParities) {
    BubbleMapPanel* board = playQuietly("six_rows");
    ASSERT_NE(board, nullptr);
    const int shift = GetParam() ? 1 : 0; // the iPad board has a free column on the left
    auto cell = [&](int row, int column) { return board->convertToWorldSpace(board->getCellCentre(row, column + shift)); };

    eng::Ptr<GuideLayer> probe = GuideLayer::create();
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 9; ++column) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << column);
            const eng::Vec2 onBoard = cell(row, column);
            EXPECT_EQ(probe->getPosByRowAndCol(row, column, true), onBoard);
            // The other parity puts the row where the board draws rows of the opposite kind.
            const eng::Vec2 flipped = probe->getPosByRowAndCol(row, column, false);
            EXPECT_EQ(flipped.x, cell(row + 1, column).x);
            EXPECT_EQ(flipped.y, onBoard.y);
        }
    }
}

TEST_P(GuidePosition, TheShootingGuidesPinksCoverTheirCellsOnATallBoard) {
    BubbleMapPanel* board = playQuietly("tall_thunder");
    ASSERT_NE(board, nullptr);
    const int shift = GetParam() ? 1 : 0;

    guide()->showGuideByType(GUIDE_SHOOT, board);
    ASSERT_NE(overlay(), nullptr);
    const int cells[][2] = {{8, 4}, {9, 4}, {9, 5}, {9, 6}, {9, 7}, {8, 8}};
    ASSERT_EQ(overlay()->getExampleBubbles().size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        Bubble* real = board->getBubbleAt(cells[i][0], cells[i][1] + shift);
        ASSERT_NE(real, nullptr);
        EXPECT_EQ(overlay()->getExampleBubbles()[i]->getPosition(), real->getParent()->convertToWorldSpace(real->getPosition()))
            << "example " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, GuidePosition, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Ipad" : "Phone"; });
