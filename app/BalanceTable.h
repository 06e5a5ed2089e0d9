#pragma once
// The numbers of `bubble balance`: per level its mode, goal and budget from the level table,
// and per persona and seed set (tuning, held-out) the win rate, median shots and seconds,
// score percentiles and star shares of its games, with the targets it missed; written as CSV
// and Markdown.

#include "bot/GameStats.h"

#include <string>
#include <vector>

// Seeds first…last; empty when last < first.
struct SeedRange {
    unsigned first = 1;
    unsigned last = 0;
    bool empty() const { return last < first; }
    int count() const { return empty() ? 0 : static_cast<int>(last - first + 1); }
    std::string text() const; // "1-100"
};

// Both personas' games on one seed range.
struct SeedSetStats {
    PersonaStats strong, casual;
    std::vector<std::string> missedTargets; // one phrase per target the level missed
};

struct BalanceRow {
    int level = 0; // 1-based
    std::string mode, goal, budget;
    int minScore = 0, threeStarScore = 0;
    std::string problem; // why it was not played, or ""
    SeedSetStats tuning, heldOut;
};

// The held-out columns are there (with no games) when no seeds were held out.
std::string balanceCsv(const std::vector<BalanceRow>& rows);
// `targetSummary` is Markdown put above the table.
std::string balanceMarkdown(const std::vector<BalanceRow>& rows, const SeedRange& tuning, const SeedRange& heldOut,
                            const std::string& targetSummary);
