#pragma once
// The level source written back as text: what parseLevelSource reads to the same level, in the
// layout of the files under resources/levels/ (the theme as the first comment line, the budget
// the mode needs, a sinking speed other than 1 on descending levels, odd rows indented by one
// space). No engine dependency.

#include "gameplay/level/LevelSource.h"

#include <string>

// The text of `level` with `theme` (one line; line breaks become spaces) as its first comment.
std::string formatLevelSource(const LevelSource& level, const std::string& theme);

// The first comment line of a level source without its '#', or "" when it has none.
std::string levelThemeLine(const std::string& text);
