#pragma once
// The readable level source under resources/levels/ and the level table built from many of
// them. One file per level:
//
//   # comment lines and blank lines are ignored
//   mode count          time | count | descend   (level type 1 | 2 | 3)
//   goal clear          clear | balloons | machines   (requirement 1 | 2 | 3)
//   bullets 30          bubble budget (needed in count mode)
//   seconds 90          time budget (needed in time mode)
//   min_score 1200      score to pass
//   three_stars 4000    score for three stars
//   sinking_speed 1.5   descend mode only, optional: a multiple of the rules' sinking speed
//                       (default 1, at most two decimals, kMinSinkingSpeed to kMaxSinkingSpeed)
//   grid                then one line per row: kind indices, '.' for an empty cell
//   1 1 2 2 . . 3 3 4 4
//    1 2 2 . . 3 3 4 4 .
//
// Every row has the same number of cells; odd rows keep their last cell empty.
// No engine dependency: the level packer builds this file on its own.

#include "gameplay/level/MapData.h"

#include <string>
#include <vector>

// The range a level's sinking speed may take; the stored table is clamped to it when read.
constexpr double kMinSinkingSpeed = 0.1;
constexpr double kMaxSinkingSpeed = 5;
constexpr double kDefaultSinkingSpeed = 1;

struct LevelSource {
    int mode = 0;
    int requirement = 0;
    int bullets = 0;
    int seconds = 0;
    int minScore = 0;
    int threeStars = 0;
    double sinkingSpeed = kDefaultSinkingSpeed;
    MapData grid;
};

// False with "line N: reason" in `problem` when the text is not a valid level.
bool parseLevelSource(const std::string& text, LevelSource& out, std::string& problem);

// The sinking speed as the level source writes it: "1", "1.5", "0.75".
std::string formatSinkingSpeed(double speed);

// The plain JSON level table: one array per key, element i for level index i.
std::string formatLevelTable(const std::vector<LevelSource>& levels);
