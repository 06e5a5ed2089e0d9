#pragma once
// The numbers of `bubble balance`: per level its mode, goal and budget from the level table,
// and per persona the win rate, median shots and seconds, score percentiles and star shares
// of its games; written as CSV and Markdown.

#include "bot/PlayBot.h"

#include <string>
#include <vector>

struct PersonaStats {
    int games = 0;
    int wins = 0;
    int unfinished = 0;
    double medianShots = 0;
    double medianSeconds = 0;
    int scoreP10 = 0, scoreP50 = 0, scoreP90 = 0;
    double starShare[4] = {}; // of all games; a loss counts as no star

    double winRate() const { return games > 0 ? static_cast<double>(wins) / games : 0; }
};

struct BalanceRow {
    int level = 0; // 1-based
    std::string mode, goal, budget;
    int minScore = 0, threeStarScore = 0;
    std::string problem; // why it was not played, or ""
    PersonaStats strong, casual;
};

PersonaStats summarise(const std::vector<PlayBot::Result>& games);
// One JSON line of `sim` per game; lines that do not read are skipped.
std::vector<PlayBot::Result> readSimResults(const std::string& file);

std::string balanceCsv(const std::vector<BalanceRow>& rows);
std::string balanceMarkdown(const std::vector<BalanceRow>& rows, int runs);
