#include "editor/EditedLevel.h"

EditedLevel EditedLevel::blank(int number, int rows) {
    EditedLevel level;
    level.number = number;
    level.theme = "A new level.";
    level.source.mode = kCount;
    level.source.requirement = kClear;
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

void EditedLevel::setBudget(int value) {
    if (source.mode == kCount) source.bullets = value;
    if (source.mode == kTime) source.seconds = value;
}

bool EditedLevel::operator==(const EditedLevel& o) const {
    const LevelSource &a = source, &b = o.source;
    return number == o.number && theme == o.theme && a.mode == b.mode && a.requirement == b.requirement &&
           a.bullets == b.bullets && a.seconds == b.seconds && a.minScore == b.minScore &&
           a.threeStars == b.threeStars && a.grid.columns == b.grid.columns && a.grid.rows == b.grid.rows &&
           a.grid.cells == b.grid.cells;
}
