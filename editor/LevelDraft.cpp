/*
 * Holds the edited level with undo and redo stacks of whole-level snapshots. Every edit stores the
 * old level through remember() before changing it; paint() does so once per stroke, while the
 * other edits go through change(), which works on a copy. undo() and redo() pass the current level
 * from one stack to the other.
 */
#include "editor/LevelDraft.h"

#include <utility>

namespace {
// Far more than a session needs; a cap keeps a long session's memory bounded.
constexpr size_t kMaxHistory = 500;
} // namespace

// saved_ copies level_, not the moved-from parameter; this relies on level_ being declared first.
LevelDraft::LevelDraft(EditedLevel level) : level_(std::move(level)), saved_(level_) {}

void LevelDraft::remember() {
    undo_.push_back(level_);
    if (undo_.size() > kMaxHistory) undo_.erase(undo_.begin());
    // After a new edit the undone steps no longer follow from the current level, so they are
    // dropped.
    redo_.clear();
}

void LevelDraft::beginStroke() {
    inStroke_ = true;
    strokeRemembered_ = false;
}

bool LevelDraft::paint(int row, int column, int kind) {
    MapData& grid = level_.source.grid;
    if (row >= grid.rows || !EditedLevel::isPaintable(row, column)) return false;
    std::vector<std::pair<int, int>> cells{{row, column}};
    const int mirrored = EditedLevel::mirrorColumn(row, column);
    if (mirror_ && mirrored != column) cells.emplace_back(row, mirrored);
    bool changes = false;
    // With the mirror on, one differing cell of the pair is enough to make a step.
    for (const auto& [r, c] : cells) changes = changes || grid.cells[r][c] != kind;
    if (!changes) return false;
    // In a stroke over three cells the first change takes the snapshot and sets the flag, and the
    // other two skip it. Outside a stroke the flag stays false, so each paint is its own step.
    if (!inStroke_ || !strokeRemembered_) remember();
    strokeRemembered_ = inStroke_;
    for (const auto& [r, c] : cells) grid.cells[r][c] = kind;
    return true;
}

bool LevelDraft::addRow() {
    return change([](EditedLevel& level) {
        MapData& grid = level.source.grid;
        // Leaving the copy untouched makes change() report false and record nothing.
        if (grid.rows >= EditedLevel::kMaxRows) return;
        grid.cells.emplace_back(EditedLevel::kColumns, 0);
        ++grid.rows;
    });
}

bool LevelDraft::removeRow() {
    return change([](EditedLevel& level) {
        MapData& grid = level.source.grid;
        if (grid.rows <= 1) return;
        grid.cells.pop_back();
        --grid.rows;
    });
}

bool LevelDraft::change(const std::function<void(EditedLevel&)>& edit) {
    inStroke_ = false;
    EditedLevel changed = level_;
    edit(changed);
    if (changed == level_) return false;
    remember();
    level_ = std::move(changed);
    return true;
}

void LevelDraft::replace(const EditedLevel& level) {
    change([&](EditedLevel& current) { current = level; });
    // Set even when the loaded level equals the current one. The saved level is not part of the
    // history, so undoing the replacement shows as unsaved.
    saved_ = level_;
}

bool LevelDraft::undo() {
    if (undo_.empty()) return false;
    // Ends the stroke, so a paint that follows takes a fresh snapshot and clears redo_ instead of
    // slipping in unrecorded.
    inStroke_ = false;
    redo_.push_back(std::move(level_));
    level_ = std::move(undo_.back());
    undo_.pop_back();
    return true;
}

bool LevelDraft::redo() {
    if (redo_.empty()) return false;
    inStroke_ = false;
    undo_.push_back(std::move(level_));
    level_ = std::move(redo_.back());
    redo_.pop_back();
    return true;
}
