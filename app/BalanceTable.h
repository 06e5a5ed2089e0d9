#pragma once
// The numbers of `bubble balance`: per level its mode, goal and budget from the level table,
// and per persona the win rate, median shots and seconds, score percentiles and star shares
// of its games; written as CSV and Markdown.

#include "bot/GameStats.h"

#include <string>
#include <vector>

struct BalanceRow {
    int level = 0; // 1-based
    std::string mode, goal, budget;
    int minScore = 0, threeStarScore = 0;
    std::string problem; // why it was not played, or ""
    PersonaStats strong, casual;
};

std::string balanceCsv(const std::vector<BalanceRow>& rows);
std::string balanceMarkdown(const std::vector<BalanceRow>& rows, int runs);
