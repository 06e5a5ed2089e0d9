/*
 * Builds a fresh level and reads or writes its budget through the mode, which picks the field that
 * counts.
 */
#include "editor/EditedLevel.h"

#include "gameplay/level/LevelSourceFormat.h"

EditedLevel EditedLevel::blank(int number, int rows) {
    EditedLevel level;
    level.number = number;
    level.theme = "A new level.";
    level.source.mode = kCount;
    level.source.requirement = kClear;
    // Both budgets get a value, so a level switched to time mode starts with 90 seconds rather
    // than whatever the source defaults to.
    level.source.bullets = 30;
    level.source.seconds = 90;
    level.source.minScore = 500;
    level.source.threeStars = 3000;
    level.source.grid.columns = kColumns;
    level.source.grid.rows = rows;
    level.source.grid.cells.assign(rows, std::vector<int>(kColumns, 0));
    return level;
}

int EditedLevel::budget() const {
    if (source.mode == kCount) return source.bullets;
    if (source.mode == kTime) return source.seconds;
    return 0;
}

// A descending level matches neither line, so the value is dropped without notice.
void EditedLevel::setBudget(int value) {
    if (source.mode == kCount) source.bullets = value;
    if (source.mode == kTime) source.seconds = value;
}

bool EditedLevel::operator==(const EditedLevel& o) const {
    // Equal when they would be saved as the same file: a budget the mode does not use is no
    // difference.
    return number == o.number && formatLevelSource(source, theme) == formatLevelSource(o.source, o.theme);
}
