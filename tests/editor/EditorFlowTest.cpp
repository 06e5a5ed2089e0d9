// The designer's round: paint with the mirror, take a step back, set the numbers, save, and find
// the same level on disk; a level that breaks a check is refused and the cell is named.

#include "EditorFixture.h"

#include "editor/LevelFolder.h"
#include "gameplay/level/LevelPack.h"
#include "gameplay/level/LevelSource.h"

namespace fs = std::filesystem;

namespace {

// Kind numbers as the grid stores them, so cell() can be compared with them directly; 0 is an
// empty cell.
constexpr int kGreen = 3, kRed = 2, kYellow = 4, kBox = 60, kBalloon = 18, kThunder = 12;

class EditorFlowTest : public EditorFixture {};

// Follows one level from a blank board to disk and back. The level that is compared at the end is
// the draft as it stood just before Save.
TEST_F(EditorFlowTest, APaintedMirroredLevelSavesAndReadsBackWithItsCellsAndSettings) {
    openEditor(20);
    tapButton("New");
    ASSERT_EQ(cell(0, 0), 0) << "a blank board";
    // The caption tells the present state, so tapping "Mirror: off" switches the mirror on.
    tapButton("Mirror: off");
    ASSERT_TRUE(session->draft().mirror());

    choose(kGreen);
    stroke({{0, 0}, {0, 1}, {0, 2}});
    // An even row has ten columns and column c mirrors to 9 - c, so painting 0, 1 and 2 also fills
    // 9, 8 and 7.
    for (int c : {0, 1, 2, 7, 8, 9}) EXPECT_EQ(cell(0, c), kGreen) << "column " << c;
    EXPECT_EQ(cell(0, 3), 0);
    choose(kRed);
    stroke({{1, 0}}); // odd rows are shifted: column 0 mirrors to column 8
    EXPECT_EQ(cell(1, 0), kRed);
    EXPECT_EQ(cell(1, 8), kRed);
    EXPECT_EQ(cell(1, 9), 0) << "the last cell of an odd row stays empty";
    // Each row is a stroke of its own, which gives Undo two separate steps to tell apart.
    for (int r = 2; r < 4; ++r) {
        choose(kYellow);
        stroke({{r, 3}, {r, 4}});
    }

    tapButton("Undo");
    EXPECT_EQ(cell(3, 3), 0) << "the last stroke went back as one step";
    EXPECT_EQ(cell(3, 6), 0) << "with its mirrored cells";
    EXPECT_EQ(cell(2, 3), kYellow) << "the stroke before stays";
    tapButton("Redo");
    EXPECT_EQ(cell(3, 3), kYellow);
    tapButton("Undo");

    tapButton("Bubbles +");
    tapButton("Bubbles +");
    tapButton("Min +");
    tapButton("3 stars +");
    // The caption names the current goal, so each tap must look for the next name. Three taps go
    // clear, balloons, machines and back to clear, which makes the level fit to save again.
    tapButton("Goal: clear"); // clear -> balloons: no balloon on the board, so a problem
    EXPECT_FALSE(session->save());
    tapButton("Goal: balloons");
    tapButton("Goal: machines");
    ASSERT_EQ(session->draft().level().source.requirement, EditedLevel::kClear);
    const EditedLevel painted = session->draft().level();
    EXPECT_EQ(painted.source.bullets, 32);
    EXPECT_EQ(painted.source.minScore, 550);
    EXPECT_EQ(painted.source.threeStars, 3100);

    tapButton("Save");
    const fs::path saved = levelsDir / "level_20.txt";
    EXPECT_EQ(scene()->message(), "Saved " + saved.string());
    EXPECT_FALSE(session->draft().unsaved());
    EXPECT_FALSE(fs::exists(levelsDir / "level_20.txt.tmp")) << "the file written aside was renamed";

    EditedLevel reread;
    std::string problem;
    // A new LevelFolder reads the file, so nothing kept in the session can hide a cell or number
    // that was not written.
    ASSERT_TRUE(LevelFolder(levelsDir.string()).load(20, reread, problem)) << problem;
    EXPECT_TRUE(reread == painted) << readFile(saved);
    EXPECT_EQ(reread.theme, painted.theme);
    EXPECT_EQ(reread.source.grid.cells[1][8], kRed);
}

TEST_F(EditorFlowTest, TheRightButtonErasesWithTheMirrorAndTheNextLeftStrokePaintsAgain) {
    openEditor(20);
    tapButton("New");
    choose(kGreen);
    // The whole row is painted with the mirror still off, so that each erased column shows up as a
    // gap.
    stroke({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}});
    tapButton("Mirror: off");
    // Dragging over columns 1 and 2 also clears 8 and 7 through the mirror, and the one Undo below
    // must restore all four.
    stroke({{0, 1}, {0, 2}}, /*right=*/true);
    for (int c : {1, 2, 7, 8}) EXPECT_EQ(cell(0, c), 0) << "column " << c << " erased (mirrored)";
    for (int c : {0, 3, 4, 5, 6, 9}) EXPECT_EQ(cell(0, c), kGreen) << "column " << c << " outside the drag";
    EXPECT_EQ(session->kind(), kGreen) << "the chosen kind stays";
    tapButton("Undo");
    for (int c : {1, 2, 7, 8}) EXPECT_EQ(cell(0, c), kGreen) << "undo brings column " << c << " back";
    stroke({{1, 4}});
    EXPECT_EQ(cell(1, 4), kGreen) << "a left stroke after a right one paints";
}

TEST_F(EditorFlowTest, TheRightButtonOnAButtonPressesNothing) {
    openEditor(20);
    // The cell must not be green at the start, or the last check could not tell that Undo took the
    // stroke back.
    ASSERT_NE(cell(1, 4), kGreen);
    choose(kGreen);
    stroke({{1, 4}});
    // Presses and releases the right button in the middle of a menu item. The frames after the
    // release give a press that got through time to show its effect. An ASSERT in here leaves only
    // the lambda.
    auto rightClick = [&](const std::string& caption) {
        eng::MenuItem* item = scene()->buttonNamed(caption);
        ASSERT_NE(item, nullptr) << caption;
        const eng::Vec2 at = item->convertToWorldSpaceAR(eng::Vec2::ZERO);
        harness.touchDown(at, 0, /*secondary=*/true);
        harness.runFrames(1);
        harness.touchUp(at);
        harness.runFrames(3);
    };
    // A press on any of these would show: Undo and New would take the green cell away, and Play
    // would replace the editor scene, making scene() null.
    for (const char* caption : {"Undo", "New", "Play"}) {
        rightClick(caption);
        ASSERT_NE(scene(), nullptr) << caption << " left the editor";
        EXPECT_EQ(cell(1, 4), kGreen) << caption << " changed the board";
    }
    tapButton("Undo");
    EXPECT_NE(cell(1, 4), kGreen) << "a left click still presses";
}

TEST_F(EditorFlowTest, UndoAfterReopeningTheSameLevelChangesNothingOnDisk) {
    openEditor(5);
    const std::string before = readFile(levelsDir / "level_05.txt");
    choose(kGreen);
    stroke({{0, 0}});
    tapButton("Undo");
    // Painting and then undoing must leave the draft counted as saved, although it was touched in
    // between.
    EXPECT_FALSE(session->draft().unsaved());
    tapButton("Save");
    const EditedLevel level = session->draft().level();
    EditedLevel reread;
    std::string problem;
    ASSERT_TRUE(LevelFolder(levelsDir.string()).load(5, reread, problem)) << problem;
    EXPECT_TRUE(reread == level);
    LevelSource a, b;
    // Both texts are parsed and their cells compared, so a save that only lays the file out
    // differently still passes.
    ASSERT_TRUE(parseLevelSource(before, a, problem));
    ASSERT_TRUE(parseLevelSource(readFile(levelsDir / "level_05.txt"), b, problem));
    EXPECT_EQ(a.grid.cells, b.grid.cells);
}

// Row and column count from 0 as in the grid, while the message counts from 1: cell (0, 3) is
// named "row 1, column 4".
struct RefusedCase {
    const char* name;
    int level;
    int goalTaps; // taps on the goal button (clear -> balloons -> machines)
    int kind, row, column;
    const char* named; // what the message must say
};

TEST_F(EditorFlowTest, ALevelBreakingACheckIsNotSavedAndTheCellIsNamed) {
    const RefusedCase cases[] = {
        {"a box in the top row of a level to clear", 21, 0, kBox, 0, 3, "row 1, column 4: a box in the top row"},
        {"a balloon in the top row", 21, 1, kBalloon, 0, 6, "row 1, column 7: a balloon in the top row"},
        {"a thunder bubble before its guide", 2, 0, kThunder, 1, 2, "row 2, column 3: the thunder is explained by the guide on level 4"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        openEditor(c.level);
        const fs::path file = levelsDir / levelpack::sourceFileName(c.level);
        const std::string before = readFile(file);
        // The caption changes after a tap, so this loop works for 0 or 1 taps; a second would look
        // for a button that no longer has that name.
        for (int i = 0; i < c.goalTaps; ++i) tapButton("Goal: clear");
        choose(c.kind);
        stroke({{c.row, c.column}});
        // The board marks the cell, the message line names it, and Save refuses.
        EXPECT_NE(scene()->message().find(c.named), std::string::npos);
        tapButton("Save");
        EXPECT_NE(scene()->message().find(std::string("not saved: ") + c.named), std::string::npos) << scene()->message();
        EXPECT_EQ(readFile(file), before) << "the previous file is untouched";
        EXPECT_TRUE(session->draft().unsaved());
        // Clearing the cell lets it save.
        choose(EditorSession::kEraser);
        stroke({{c.row, c.column}});
        // A balloon goal needs a balloon on the board, so erasing the bad one is not enough; the
        // new one goes below the top row, where it is allowed.
        if (c.goalTaps == 1) {
            choose(kBalloon);
            stroke({{2, 4}});
        }
        tapButton("Save");
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(scene()->message().rfind("Saved ", 0), 0u) << scene()->message();
        // Called by hand so that the old scene and session are gone before the next openEditor
        // replaces them. gtest calls it once more after the test, so it has to bear running twice.
        TearDown();
    }
}

TEST_F(EditorFlowTest, TheThemeLineIsTypedOnTheKeyboardAndSavedAsTheFirstComment) {
    openEditor(20);
    const std::string before = session->draft().level().theme;
    tapButton("Theme");
    tapButton("x");
    tapButton("Cancel");
    EXPECT_EQ(session->draft().level().theme, before) << "Cancel keeps the line";

    tapButton("Theme");
    // One tap for each byte of the old line, which is enough to empty it.
    for (size_t i = 0; i < before.size(); ++i) tapButton("Delete");
    // Shift is tapped once and "o" is then found in lower case, so it holds for one letter only.
    for (const char* key : {"Shift", "R", "o", "w", "Space", "2", "!"}) tapButton(key);
    tapButton("Done");
    EXPECT_EQ(session->draft().level().theme, "Row 2!");
    tapButton("Save");
    EXPECT_EQ(readFile(levelsDir / "level_20.txt").rfind("# Row 2!\n", 0), 0u);
    // The typed line is one undo step, and saving does not clear the undo history.
    tapButton("Undo");
    EXPECT_EQ(session->draft().level().theme, before);
}

TEST_F(EditorFlowTest, RowsAreAddedAndRemovedAtTheBottom) {
    openEditor(20);
    const int rows = session->draft().level().source.grid.rows;
    tapButton("+ Row");
    EXPECT_EQ(session->draft().level().source.grid.rows, rows + 1);
    choose(kGreen);
    // `rows` is the old count, so counting from 0 it is the index of the row just added.
    stroke({{rows, 0}});
    EXPECT_EQ(cell(rows, 0), kGreen) << "the new row takes paint";
    // The first tap removes the added row with its paint, the second a row the level came with,
    // hence rows - 1. Two undos must bring back both rows, and the green cell too.
    tapButton("- Row");
    tapButton("- Row");
    EXPECT_EQ(session->draft().level().source.grid.rows, rows - 1);
    tapButton("Undo");
    tapButton("Undo");
    EXPECT_EQ(cell(rows, 0), kGreen);
}

} // namespace
