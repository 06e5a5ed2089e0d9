#pragma once
// Test fixture: stored level files (bytes complemented, as the game reads them) written into a
// fresh folder that is searched before the built assets, and removed afterwards.

#include "gameplay/level/LevelFiles.h"
#include "gameplay/level/LevelSource.h"

#include <string>
#include <vector>

class StoredLevels {
public:
    StoredLevels();
    ~StoredLevels();
    StoredLevels(const StoredLevels&) = delete;
    StoredLevels& operator=(const StoredLevels&) = delete;

    const std::string& folder() const { return folder_; }
    // maps/map_<fileNumber>.kiv holding this plain grid text.
    void writeGridText(int fileNumber, const std::string& plain);
    // maps/map_file.kiv holding this plain text.
    void writeTableText(const std::string& plain);
    // Levels 1..n (file numbers) as the packer writes them.
    void writeLevels(const std::vector<LevelSource>& levels);

private:
    void writeStored(const std::string& name, const std::string& plain);
    std::string folder_;
};

// A level source from a grid of rows; the rest of the fields as given.
LevelSource makeLevel(int mode, int requirement, const std::vector<std::vector<int>>& rows, int bullets = 30,
                      int seconds = 60, int minScore = 100, int threeStars = 300);
