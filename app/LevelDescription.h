#pragma once
// Words for a level's mode, goal and budget, as `levels` and `balance` print them, and why a
// level's grid file does not load.

#include <string>

class LevelData;

const char* levelModeName(int type);
const char* levelGoalName(int requirement);
// Shots or seconds; for a descending level its sinking speed ("sink x1.5").
std::string levelBudget(const LevelData& level);

// "" when maps/map_<number>.kiv loads as a grid; else why not, naming the file.
std::string levelGridProblem(int number);
