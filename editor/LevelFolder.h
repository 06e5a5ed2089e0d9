#pragma once
// LevelFolder: the folder of level sources the editor reads and saves (resources/levels/ of
// the repository by default). A save writes level_NN.txt aside and renames it into place, so
// the previous file stays whole until the new one is; a level with a problem is refused.

#include "editor/EditedLevel.h"

#include <string>

class LevelFolder {
public:
    explicit LevelFolder(std::string dir) : dir_(std::move(dir)) {}

    const std::string& dir() const { return dir_; }
    // Where level `number` is saved.
    std::string pathOf(int number) const;

    // False with a reason when the folder has no readable source of that level.
    bool load(int number, EditedLevel& out, std::string& problem) const;
    // False with a reason (the first problem of LevelChecks, naming its cell) when not saved.
    bool save(const EditedLevel& level, std::string& problem) const;

    // Every level of the folder, with `level` in its place, written as the game's stored files
    // into `assetsDir`/maps/ — what the game and `bubble sim --assets` read.
    bool writeStoredCopy(const EditedLevel& level, const std::string& assetsDir, std::string& problem) const;

private:
    std::string dir_;
};
