#pragma once
// The end state of a game in one line (score, counters, state, the board's kinds row by row)
// and its 64-bit FNV-1a hash, so two runs can be compared and a difference shown.

#include <cstdint>
#include <string>

class GameLayer;

std::string describePlayState(GameLayer* layer);
uint64_t hashPlayState(const std::string& description);
