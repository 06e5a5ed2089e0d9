// levelpack: turns the readable level sources (level_N.txt) into the stored level files the
// game reads: maps/map_N.kiv per level and the table maps/map_file.kiv, bytes complemented.
//
//   levelpack <levels dir> <output maps dir>

#include "gameplay/level/LevelFiles.h"
#include "gameplay/level/LevelSource.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Writes the complemented bytes to a sibling ".tmp" file and then renames it over `path`, so the
// final name never shows a half-written level.
bool writeStored(const fs::path& path, const std::string& plain) {
    fs::path temporary = path;
    temporary += ".tmp";
    {
        // The enclosing block ends the stream's life before the rename, so the data is flushed and
        // the file closed by the time it takes its final name.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        std::string stored = levelfiles::complementBytes(plain);
        if (!out.write(stored.data(), static_cast<std::streamsize>(stored.size()))) return false;
    }
    std::error_code ec;
    fs::rename(temporary, path, ec);
    return !ec;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "levelpack: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: levelpack <levels dir> <output maps dir>");
    const fs::path sourceDir = argv[1], outDir = argv[2];
    std::error_code ec;
    if (!fs::is_directory(sourceDir, ec)) return fail(sourceDir.string() + " is not a directory");

    // Leading zeros are dropped, so level_007.txt is level 7, while level_0.txt does not match. At
    // most four digits are captured, which keeps std::stoi in range.
    const std::regex name("level_0*([1-9][0-9]{0,3})\\.txt");
    // Directory order is unspecified; the map sorts by number, which the gap check below depends
    // on.
    std::map<int, fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(sourceDir, ec)) {
        std::smatch m;
        std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        int number = std::stoi(m[1]);
        // level_7.txt and level_07.txt both give 7, and emplace refuses the second.
        if (!files.emplace(number, entry.path()).second) return fail("two files for level " + m[1].str());
    }
    if (files.empty()) return fail("no level_N.txt in " + sourceDir.string());

    // Every source is parsed before the output folder is touched, so a bad level leaves the
    // earlier output as it was.
    std::vector<LevelSource> levels;
    for (const auto& [number, path] : files) {
        // Numbers must run from 1 without gaps. With files 1, 2 and 4, two levels are held when 4
        // comes up, 3 is expected, and level 3 is reported missing.
        if (number != static_cast<int>(levels.size()) + 1)
            return fail("level " + std::to_string(levels.size() + 1) + " is missing");
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        LevelSource level;
        std::string problem;
        if (!parseLevelSource(text.str(), level, problem)) return fail(path.string() + ": " + problem);
        levels.push_back(level);
    }

    fs::create_directories(outDir, ec);
    if (ec) return fail("cannot create " + outDir.string());
    // Grids of levels that no longer exist would otherwise still load.
    const std::regex stored("map_([0-9]+)\\.kiv");
    for (const fs::directory_entry& entry : fs::directory_iterator(outDir, ec)) {
        std::smatch m;
        std::string file = entry.path().filename().string();
        // With 70 levels map_71.kiv goes and map_70.kiv stays; map_file.kiv has no digits after
        // "map_" and so never matches.
        if (std::regex_match(file, m, stored) && std::stoi(m[1]) > static_cast<int>(levels.size()))
            fs::remove(entry.path(), ec);
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // File numbers start at 1 but the vector at 0: levels[0] becomes map_1.kiv.
        fs::path out = outDir / ("map_" + std::to_string(i + 1) + ".kiv");
        if (!writeStored(out, levelfiles::formatGridText(levels[i].grid))) return fail("cannot write " + out.string());
    }
    // Written last, so the old table stays in place if a grid fails to write.
    if (!writeStored(outDir / "map_file.kiv", formatLevelTable(levels)))
        return fail("cannot write " + (outDir / "map_file.kiv").string());
    std::printf("levelpack: %zu levels written to %s\n", levels.size(), outDir.string().c_str());
    return 0;
}
