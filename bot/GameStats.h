#pragma once
// GameStats: what a batch of bot games says about a level — win rate, median shots and
// seconds, score percentiles and star shares — and the reader of `sim`'s result lines.
// `balance` tabulates these per level; the editor's check shows them for one.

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
    int zeroStarWins = 0;     // won, yet below the first star
    int threeStarWins = 0;

    double winRate() const { return games > 0 ? static_cast<double>(wins) / games : 0; }
    // Of the games won, the share that earned three stars (0 without a win).
    double threeStarShareOfWins() const { return wins > 0 ? static_cast<double>(threeStarWins) / wins : 0; }
};

PersonaStats summarise(const std::vector<PlayBot::Result>& games);
// One JSON line of `sim` per game; lines that do not read are skipped.
std::vector<PlayBot::Result> readSimResults(const std::string& file);

// Nearest-rank percentile (`share` 0-1) of `values`; 0 for none.
int scorePercentile(std::vector<int> values, double share);
