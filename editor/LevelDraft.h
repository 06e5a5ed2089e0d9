#pragma once
// LevelDraft: the level being edited and its history. Every change is one step that undo
// takes back; a stroke (press, drag, release) that paints many cells is one step too. With the
// mirror on, a paint also paints the mirrored cell.

#include "editor/EditedLevel.h"

#include <functional>
#include <vector>

class LevelDraft {
public:
    explicit LevelDraft(EditedLevel level);

    const EditedLevel& level() const { return level_; }

    // The paints until the next beginStroke form one undo step.
    void beginStroke();
    // Kind 0 clears. False when the cell cannot hold a bubble or nothing changed.
    bool paint(int row, int column, int kind);
    void setMirror(bool on) { mirror_ = on; }
    bool mirror() const { return mirror_; }

    // Adds an empty row at the bottom (up to EditedLevel::kMaxRows) / drops the bottom row
    // (down to one); false when the board is already at that size.
    bool addRow();
    bool removeRow();

    // One undo step for any other change of the level (settings); false when it changed nothing.
    bool change(const std::function<void(EditedLevel&)>& edit);
    // Replaces the whole level (a board loaded from disk) as one undo step.
    void replace(const EditedLevel& level);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    bool undo();
    bool redo();

    // Whether the level differs from the one last saved (or loaded).
    bool unsaved() const { return level_ != saved_; }
    void markSaved() { saved_ = level_; }

private:
    void remember();

    EditedLevel level_;
    EditedLevel saved_;
    std::vector<EditedLevel> undo_, redo_;
    bool strokeRemembered_ = false;
    bool inStroke_ = false;
    bool mirror_ = false;
};
