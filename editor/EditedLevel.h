#pragma once
// EditedLevel: one level as the editor holds it — its number, its theme line (the source's
// first comment) and the source itself — plus the board's shape the editor paints on.

#include "gameplay/level/LevelSource.h"

#include <string>

struct EditedLevel {
    static constexpr int kColumns = 10;
    static constexpr int kMaxRows = 13; // what the editor's board shows at play scale
    static constexpr int kTime = 1, kCount = 2, kDescend = 3;
    static constexpr int kClear = 1, kBalloons = 2, kMachines = 3;

    int number = 1; // 1-based, as the player sees it
    std::string theme;
    LevelSource source;

    // A new level of `rows` empty rows: count mode, clear the board, 30 bubbles.
    static EditedLevel blank(int number, int rows = 6);

    // Bubbles (count mode) or seconds (time mode); 0 for descending levels.
    int budget() const;
    void setBudget(int value);
    bool hasBudget() const { return source.mode == kCount || source.mode == kTime; }

    // Odd rows keep their last cell empty.
    static bool isPaintable(int row, int column) {
        return row >= 0 && column >= 0 && column < kColumns - (row % 2 != 0 ? 1 : 0);
    }
    // The cell mirrored about the board's vertical middle (odd rows are shifted half a cell).
    static int mirrorColumn(int row, int column) { return (row % 2 != 0 ? kColumns - 2 : kColumns - 1) - column; }

    // Whether both would be saved as the same file.
    bool operator==(const EditedLevel& other) const;
    bool operator!=(const EditedLevel& other) const { return !(*this == other); }
};
