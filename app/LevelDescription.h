#pragma once
// Words for a level's mode, goal and budget, as `levels` and `balance` print them.

#include <string>

class LevelData;

const char* levelModeName(int type);
const char* levelGoalName(int requirement);
std::string levelBudget(const LevelData& level);
