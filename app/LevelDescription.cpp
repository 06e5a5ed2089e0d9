/*
 * Puts a level's numeric mode, goal and budget into short words, and finds out why a grid file
 * does not load. Numbers without a name give "?" or "-" instead of failing. The grid test returns
 * the first problem it meets, so "" means that every step passed.
 */
#include "app/LevelDescription.h"

#include "engine/platform/FileUtils.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelFiles.h"
#include "gameplay/level/LevelSource.h"

const char* levelModeName(int type) {
    switch (type) {
    case 1: return "time";
    case 2: return "count";
    case 3: return "descend";
    default: return "?";
    }
}

const char* levelGoalName(int requirement) {
    switch (requirement) {
    case 1: return "clear";
    case 2: return "balloons";
    case 3: return "machines";
    default: return "?";
    }
}

// The mode picks the figure: 45 seconds in mode 1 reads "45 s", 30 bullets in mode 2 "30 shots".
std::string levelBudget(const LevelData& level) {
    if (level.getLevelType() == 1) return std::to_string(level.getRemainSeconds()) + " s";
    if (level.getLevelType() == 2) return std::to_string(level.getBulletLeftCount()) + " shots";
    if (level.getLevelType() == 3) return "sink x" + formatSinkingSpeed(level.getSinkingSpeed());
    return "-";
}

std::string levelGridProblem(int number) {
    const std::string name = "maps/map_" + std::to_string(number) + ".kiv";
    std::vector<unsigned char> bytes = eng::FileUtils::getInstance()->getDataFromFile(name);
    if (bytes.empty()) return name + " is missing or empty";
    MapData parsed;
    std::string problem;
    // The file holds complemented bytes, which must be turned back before they parse as text.
    if (!levelfiles::parseGridText(levelfiles::complementBytes(std::string(bytes.begin(), bytes.end())), parsed, problem))
        return name + ": " + problem;
    if (parsed.rows <= 0 || parsed.columns <= 0) return name + " holds no grid";
    return "";
}
