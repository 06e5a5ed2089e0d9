// `bubble levels`: loads every level through LevelData, as the game does, and prints one row
// per level; a level whose files do not load is reported and makes the command fail.

#include "app/Commands.h"

#include "app/LevelDescription.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonReader.h"
#include "gameplay/bubble/BubbleKind.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelFiles.h"

#include <cstdio>
#include <set>
#include <string>

namespace {

// Parallel arrays: entry i of each one belongs to the same level, which is why readTable insists
// on equal lengths.
const char* const kTableKeys[] = {"json_score_target", "json_map_mode", "json_map_type",
                                  "json_map_bullet_count", "json_map_second", "json_score_all_stars"};

// The set drops repeats and sorts by number, so cells 3, 0, 1, 3 list kind 1 and then kind 3, each
// with its name. Cells of zero or below are left out, and a grid without positive cells gives an
// empty text.
std::string kindsOf(const MapData& grid) {
    std::set<int> kinds;
    for (const auto& row : grid.cells)
        for (int v : row)
            if (v > 0) kinds.insert(v);
    std::string text;
    for (int kind : kinds) {
        if (!text.empty()) text += ", ";
        text += std::to_string(kind) + " " + bubbleKindName(kind);
    }
    return text;
}

// The level table as the game reads it, with the number of levels it describes; false and a
// reason when it does not load.
bool readTable(int& levels, std::string& reason) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // The size is asked before the read, so an oversized file is reported as such, with both
    // numbers.
    const long long size = files->getFileSize("maps/map_file.kiv");
    if (size > static_cast<long long>(eng::FileUtils::kMaxFileBytes))
        return reason = "maps/map_file.kiv is too large (" + std::to_string(size) + " bytes, at most " +
                        std::to_string(eng::FileUtils::kMaxFileBytes) + ")",
               false;
    std::vector<unsigned char> bytes = files->getDataFromFile("maps/map_file.kiv");
    if (bytes.empty()) return reason = "maps/map_file.kiv is missing or empty", false;
    std::string plain = levelfiles::complementBytes(std::string(bytes.begin(), bytes.end()));
    rapidjson::Document doc;
    // Filled in beforehand for text that parses but whose root is, say, an array: the parse itself
    // then has no error to report.
    std::string problem = "not an object";
    if (!eng::JsonReader::parse(plain, doc, &problem) || !doc.IsObject())
        return reason = "maps/map_file.kiv is not a JSON object: " + problem, false;
    // -1 means that no array has been measured yet. The first key sets the count and the later
    // ones must match it: 70 entries followed by 69 fails. Zero is a real count, so a table of
    // empty arrays passes here and the caller has to deal with it.
    levels = -1;
    for (const char* key : kTableKeys) {
        auto it = doc.FindMember(key);
        if (it == doc.MemberEnd() || !it->value.IsArray())
            return reason = std::string("maps/map_file.kiv has no array \"") + key + "\"", false;
        const int size = static_cast<int>(it->value.Size());
        if (levels >= 0 && size != levels)
            return reason = std::string("maps/map_file.kiv: \"") + key + "\" has " + std::to_string(size) +
                            " entries, the others " + std::to_string(levels),
                   false;
        levels = size;
        // IsInt holds only for whole numbers that fit a 32-bit int, so 1.5, "3" and 3000000000 are
        // all refused.
        for (const rapidjson::Value& v : it->value.GetArray())
            if (!v.IsInt()) return reason = std::string("maps/map_file.kiv: \"") + key + "\" holds a non-integer", false;
    }
    return true;
}

} // namespace

int runLevelsCommand(const Options& options) {
    // Has to come before readTable, which finds its file through the same FileUtils instance.
    if (!options.assetsDir.empty()) eng::FileUtils::getInstance()->addSearchPath(options.assetsDir, true);
    int levels = 0;
    std::string reason;
    if (!readTable(levels, reason)) {
        std::fprintf(stderr, "bubble: %s\n", reason.c_str());
        return 1;
    }
    // Without this stop, an empty table would print a bare header and count as success.
    if (levels == 0) {
        std::fprintf(stderr, "bubble: maps/map_file.kiv describes no level\n");
        return 1;
    }
    std::printf("%-5s %-8s %-9s %-10s %9s %9s %-6s %s\n", "level", "mode", "goal", "budget", "min score",
                "3 stars", "grid", "kinds");
    int failures = 0;
    LevelData* level = LevelData::getInstance();
    // Logging stays off while the levels load, so the rows are not mixed with log lines. The loop
    // has no early return, which guarantees that logging comes back on after it.
    eng::setLogEnabled(false);
    for (int i = 0; i < levels; ++i) {
        // The index counts from 0 here, but file names and printed rows count from 1: i = 0 is
        // level 1 and maps/map_1.kiv.
        level->setLevel(i);
        const MapData& grid = level->getMapData();
        // The file is parsed separately from LevelData to obtain a precise reason. The next test
        // covers the remaining case, where the file parses but the grid held by LevelData is
        // empty.
        std::string problem = levelGridProblem(i + 1);
        if (problem.empty() && (grid.rows <= 0 || grid.columns <= 0))
            problem = "maps/map_" + std::to_string(i + 1) + ".kiv holds no grid";
        // A bad level takes up a row and is counted, and the loop goes on, so one run shows every
        // level that fails.
        if (!problem.empty()) {
            std::printf("%-5d error: %s\n", i + 1, problem.c_str());
            ++failures;
            continue;
        }
        const std::string size = std::to_string(grid.columns) + "x" + std::to_string(grid.rows);
        std::printf("%-5d %-8s %-9s %-10s %9d %9d %-6s %s\n", i + 1, levelModeName(level->getLevelType()),
                    levelGoalName(level->getLevelRequirement()), levelBudget(*level).c_str(), level->getMinimunScore(),
                    level->getScoreToEarnThreeStars(), size.c_str(), kindsOf(grid).c_str());
    }
    eng::setLogEnabled(true);
    if (failures > 0) {
        std::fprintf(stderr, "bubble: %d of %d levels do not load\n", failures, levels);
        return 1;
    }
    return 0;
}
