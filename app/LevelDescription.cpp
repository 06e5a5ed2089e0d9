#include "app/LevelDescription.h"

#include "gameplay/level/LevelData.h"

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

std::string levelBudget(const LevelData& level) {
    if (level.getLevelType() == 1) return std::to_string(level.getRemainSeconds()) + " s";
    if (level.getLevelType() == 2) return std::to_string(level.getBulletLeftCount()) + " shots";
    return "-";
}
