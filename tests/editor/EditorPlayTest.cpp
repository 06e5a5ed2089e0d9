// Play puts the draft on the real play screen; leaving it comes back to the editor with the
// draft, its history and its unsaved state as they were.

#include "EditorFixture.h"

#include "engine/scene/Scene.h"
#include "gameplay/board/BubbleMapPanel.h"
#include "gameplay/bubble/Bubble.h"
#include "gameplay/level/LevelData.h"
#include "panels/PauseLayer.h"
#include "play/GameLayer.h"
#include "screens/GameScene.h"
#include "ui/PanelTags.h"

namespace {

constexpr int kGreen = 3, kPurple = 5;

class EditorPlayTest : public EditorFixture {
protected:
    // Looks only at the running scene's direct children and gives null while any scene other than
    // a GameScene runs, so the wait after Play can use it as its condition.
    GameLayer* playLayer() const {
        auto* game = dynamic_cast<GameScene*>(harness.runningScene());
        if (!game) return nullptr;
        for (const auto& child : game->getChildren())
            if (auto* layer = dynamic_cast<GameLayer*>(child.get())) return layer;
        return nullptr;
    }
};

TEST_F(EditorPlayTest, PlayShowsTheDraftOnThePlayScreenAndLeavingKeepsTheEdits) {
    openEditor(20);
    // Read before any painting, because both the undo and the built level are compared with it at
    // the end.
    const int original = cell(1, 4);
    choose(kPurple);
    stroke({{0, 0}, {0, 1}});
    choose(kGreen);
    stroke({{1, 4}});
    // A copy by value, so nothing that happens to the session during the test-play can change what
    // the comparisons use.
    const EditedLevel draft = session->draft().level();
    ASSERT_TRUE(session->draft().unsaved());

    tapButton("Play");
    ASSERT_TRUE(waitFor([&] { return playLayer() != nullptr; }, 20)) << "the play screen comes up";
    BubbleMapPanel* board = playLayer()->getBoard();
    ASSERT_NE(board, nullptr);
    const MapData& grid = draft.source.grid;
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            Bubble* bubble = board->getBubbleAt(r, c);
            const int kind = grid.at(r, c);
            // A cell without a bubble gives a null pointer, which counts as kind 0, the grid's own
            // number for an empty cell.
            EXPECT_EQ(bubble ? bubble->getBubbleIndex() : 0, kind) << "row " << r << ", column " << c;
        }

    harness.advance(1);
    harness.pressBack();
    harness.runFrames(1);
    auto* pause = dynamic_cast<PauseLayer*>(harness.runningScene()->getChildByTag(TAG_PANEL));
    ASSERT_NE(pause, nullptr) << "the back key pauses the test-play";
    harness.tap(pause->getLeaveButton()->convertToWorldSpaceAR(eng::Vec2::ZERO));
    ASSERT_TRUE(waitFor([&] { return scene() != nullptr; }, 5)) << "leaving returns to the editor";

    EXPECT_TRUE(session->draft().level() == draft);
    EXPECT_TRUE(session->draft().unsaved());
    EXPECT_EQ(scene()->message(), "Back from the test-play of level 20");
    // One undo takes back only the last stroke, the green one at (1, 4); the purple stroke before
    // it is a separate step.
    tapButton("Undo");
    EXPECT_EQ(cell(1, 4), original) << "the history came back too";
    // The test-play's copy is off the asset path again: the game reads the built level.
    LevelData::getInstance()->setLevel(19);
    // setLevel counts from 0, so 19 is level 20, the level opened above. The draft was never
    // saved, so the built level still has the original kind here.
    EXPECT_EQ(LevelData::getInstance()->getMapData().at(1, 4), original);
}

} // namespace
