#pragma once
// LevelChecks: what every shipped level must satisfy, applied to the level being edited — the
// board's shape, nothing in the top row that only leaves by falling (on a level to clear, or a
// balloon on any level), no kind or mode before the level whose guide explains it, a goal the
// board can meet, a budget and scores that make sense. A level with a problem is not saved.

#include "editor/EditedLevel.h"

#include <string>
#include <vector>

struct LevelProblem {
    int row = -1; // 0-based cell the problem concerns; -1 for the level as a whole
    int column = -1;
    std::string message; // names the cell ("row 1, column 4: …") when there is one

    bool atCell() const { return row >= 0 && column >= 0; }
};

std::vector<LevelProblem> checkLevel(const EditedLevel& level);

// The 1-based level whose guide first explains grid kind `kind` (1 when none needs one).
int firstLevelAllowing(int kind);
// The same for a mode (time, count, descend).
int firstLevelAllowingMode(int mode);
