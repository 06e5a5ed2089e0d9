/*
 * Turns a folder of numbered level texts into the stored files the game loads. Reading collects
 * the levels by number, ordering then demands an unbroken run from 1, and writing stores one grid
 * per level followed by the shared table. The steps report failure by returning false with a
 * reason in `problem`, and the output may by then be partly filled or partly written.
 */
#include "gameplay/level/LevelPack.h"

#include "gameplay/level/LevelFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace levelpack {

int levelNumberOfFileName(const std::string& fileName) {
    // Leading zeros are skipped, so level_007.txt gives 7, while level_0.txt does not match and
    // gives 0. At most four digits are captured, which keeps std::stoi in range.
    static const std::regex name("level_0*([1-9][0-9]{0,3})\\.txt");
    std::smatch m;
    return std::regex_match(fileName, m, name) ? std::stoi(m[1]) : 0;
}

std::string sourceFileName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.txt", number);
    return name;
}

bool readSourceFolder(const std::string& dir, std::map<int, LevelSource>& out, std::string& problem) {
    out.clear();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return problem = dir + " is not a directory", false;
    std::map<int, fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec)) {
        const int number = levelNumberOfFileName(entry.path().filename().string());
        if (number == 0) continue;
        // Different names can mean the same level, such as level_1.txt and level_01.txt; neither
        // is preferred.
        if (!files.emplace(number, entry.path()).second)
            return problem = "two files for level " + std::to_string(number), false;
    }
    // A folder that cannot be opened yields an empty loop, so only this check tells it from a
    // folder without levels.
    if (ec) return problem = "cannot list " + dir + ": " + ec.message(), false;
    for (const auto& [number, path] : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        LevelSource level;
        std::string reason;
        if (!in || !parseLevelSource(text.str(), level, reason)) {
            problem = path.string() + ": " + (in ? reason : "cannot be read");
            return false;
        }
        out.emplace(number, level);
    }
    return true;
}

bool inOrder(const std::map<int, LevelSource>& byNumber, std::vector<LevelSource>& out, std::string& problem) {
    out.clear();
    for (const auto& [number, level] : byNumber) {
        // The map runs in ascending order, so the next number must be one more than the levels
        // gathered: with 1, 2 and 4, level 3 is reported missing.
        if (number != static_cast<int>(out.size()) + 1)
            return problem = "level " + std::to_string(out.size() + 1) + " is missing", false;
        out.push_back(level);
    }
    return true;
}

bool replaceFile(const std::string& path, const std::string& bytes, std::string& problem) {
    fs::path temporary = path;
    // Writing beside the target keeps the rename within one directory, and the old file stays
    // untouched until the new bytes are complete. The inner block closes the stream before the
    // rename, which Windows can refuse for an open file.
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return problem = "cannot write " + temporary.string(), false;
        }
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return problem = "cannot replace " + path, false;
    }
    return true;
}

bool writeStoredLevels(const std::vector<LevelSource>& levels, const std::string& mapsDir, std::string& problem) {
    std::error_code ec;
    fs::create_directories(mapsDir, ec);
    if (ec) return problem = "cannot create " + mapsDir, false;
    // Grids of levels that no longer exist would otherwise still load.
    static const std::regex stored("map_([0-9]+)\\.kiv");
    for (const fs::directory_entry& entry : fs::directory_iterator(mapsDir, ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        // With 40 levels, map_41.kiv and above are deleted; map_file.kiv has no digits there and
        // does not match.
        if (std::regex_match(file, m, stored) && std::stoul(m[1].str()) > levels.size()) fs::remove(entry.path(), ec);
    }
    const fs::path dir = mapsDir;
    for (size_t i = 0; i < levels.size(); ++i) {
        const fs::path out = dir / ("map_" + std::to_string(i + 1) + ".kiv");
        if (!replaceFile(out.string(), levelfiles::complementBytes(levelfiles::formatGridText(levels[i].grid)), problem))
            return false;
    }
    // Written last, so a grid that fails to write leaves the previous table in place.
    return replaceFile((dir / "map_file.kiv").string(), levelfiles::complementBytes(formatLevelTable(levels)), problem);
}

} // namespace levelpack
