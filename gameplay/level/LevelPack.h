#pragma once
// LevelPack: a folder of level sources (level_N.txt) read as one set, and the stored level
// files the game reads written from such a set (maps/map_N.kiv and the table map_file.kiv,
// bytes complemented). The level packer builds the game's files with it; the editor builds
// a trial copy of them for one changed level. No engine dependency.

#include "gameplay/level/LevelSource.h"

#include <map>
#include <string>
#include <vector>

namespace levelpack {

// "level_07.txt" → 7; 0 for other names.
int levelNumberOfFileName(const std::string& fileName);
// "level_07.txt": the name a source of level `number` is saved under.
std::string sourceFileName(int number);

// Every level_N.txt of `dir` by number; false with a reason (naming the file) when one does
// not read or two files claim one level.
bool readSourceFolder(const std::string& dir, std::map<int, LevelSource>& out, std::string& problem);
// Levels 1…N in order; false with a reason when a number in between is missing.
bool inOrder(const std::map<int, LevelSource>& byNumber, std::vector<LevelSource>& out, std::string& problem);

// Writes map_1.kiv … map_N.kiv and map_file.kiv into `mapsDir` (created if missing), each
// written aside and renamed into place; grids of levels beyond N are removed.
bool writeStoredLevels(const std::vector<LevelSource>& levels, const std::string& mapsDir, std::string& problem);

// Writes `bytes` to `path` through a file beside it that is renamed over it, so a failure
// leaves the previous file as it was; false with a reason.
bool replaceFile(const std::string& path, const std::string& bytes, std::string& problem);

} // namespace levelpack
