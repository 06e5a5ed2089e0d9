/*
 * Puts level files where the game's file lookup finds them, for as long as the object lives. The
 * constructor makes a fresh folder and adds it to the search paths, the write methods fill its
 * maps folder, and the destructor takes both away again. All writing goes through writeStored,
 * which complements the bytes.
 */
#include "StoredLevels.h"

#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

StoredLevels::StoredLevels() {
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and pattern
    // then holds the real name.
    std::string pattern = (fs::temp_directory_path() / "bubble-levels-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    fs::create_directories(fs::path(folder_) / "maps");
    eng::FileUtils::getInstance()->addSearchPath(folder_, true);
}

StoredLevels::~StoredLevels() {
    std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
    // The search path list holds the folder with a slash at its end, so the comparison adds one.
    std::erase_if(paths, [&](const std::string& p) { return p == folder_ + "/"; });
    eng::FileUtils::getInstance()->setSearchPaths(paths);
    // With an error code remove_all reports a failure without throwing, which a destructor must
    // not do.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void StoredLevels::writeStored(const std::string& name, const std::string& plain) {
    std::ofstream out(fs::path(folder_) / "maps" / name, std::ios::binary | std::ios::trunc);
    std::string stored = levelfiles::complementBytes(plain);
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
}

void StoredLevels::writeGridText(int fileNumber, const std::string& plain) {
    writeStored("map_" + std::to_string(fileNumber) + ".kiv", plain);
}

void StoredLevels::writeTableText(const std::string& plain) { writeStored("map_file.kiv", plain); }

void StoredLevels::writeLevels(const std::vector<LevelSource>& levels) {
    for (size_t i = 0; i < levels.size(); ++i)
        writeGridText(static_cast<int>(i) + 1, levelfiles::formatGridText(levels[i].grid));
    writeTableText(formatLevelTable(levels));
}

LevelSource makeLevel(int mode, int requirement, const std::vector<std::vector<int>>& rows, int bullets,
                      int seconds, int minScore, int threeStars) {
    LevelSource level;
    level.mode = mode;
    level.requirement = requirement;
    level.bullets = bullets;
    level.seconds = seconds;
    level.minScore = minScore;
    level.threeStars = threeStars;
    level.grid.rows = static_cast<int>(rows.size());
    level.grid.columns = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    level.grid.cells = rows;
    // The first row sets the width: shorter rows are filled up with 0 and longer ones are cut.
    for (std::vector<int>& row : level.grid.cells) row.resize(level.grid.columns, 0);
    return level;
}
