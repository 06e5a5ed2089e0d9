#include "app/BalanceTable.h"

#include <cstdio>

namespace {

std::string csvStats(const PersonaStats& s) {
    char line[256];
    std::snprintf(line, sizeof line, "%d,%.3f,%d,%.1f,%.1f,%d,%d,%d,%.3f,%.3f,%.3f,%.3f", s.games, s.winRate(),
                  s.unfinished, s.medianShots, s.medianSeconds, s.scoreP10, s.scoreP50, s.scoreP90, s.starShare[0],
                  s.starShare[1], s.starShare[2], s.starShare[3]);
    return line;
}

std::string markdownStats(const PersonaStats& s) {
    if (s.games == 0) return " - | - | - | - |";
    char unfinished[48] = "";
    if (s.unfinished > 0) std::snprintf(unfinished, sizeof unfinished, " (%d unfinished)", s.unfinished);
    char cells[256];
    std::snprintf(cells, sizeof cells, " %.0f%%%s | %.0f / %.0f s | %d / %d / %d | %.0f / %.0f / %.0f / %.0f |",
                  s.winRate() * 100, unfinished, s.medianShots, s.medianSeconds, s.scoreP10, s.scoreP50, s.scoreP90,
                  s.starShare[0] * 100, s.starShare[1] * 100, s.starShare[2] * 100, s.starShare[3] * 100);
    return cells;
}

} // namespace

std::string balanceCsv(const std::vector<BalanceRow>& rows) {
    std::string text = "level,mode,goal,budget,min_score,three_star_score,problem";
    for (const char* persona : {"strong", "casual"})
        for (const char* column : {"games", "win_rate", "unfinished", "median_shots", "median_seconds", "score_p10",
                                   "score_p50", "score_p90", "stars0", "stars1", "stars2", "stars3"})
        {
            text += ',';
            text += persona;
            text += '_';
            text += column;
        }
    text += "\n";
    for (const BalanceRow& row : rows) {
        char head[96];
        std::snprintf(head, sizeof head, "%d,%s,%s,%s,%d,%d,", row.level, row.mode.c_str(), row.goal.c_str(),
                      row.budget.c_str(), row.minScore, row.threeStarScore);
        text += head;
        text += '"';
        text += row.problem;
        text += "\",";
        text += csvStats(row.strong);
        text += ',';
        text += csvStats(row.casual);
        text += '\n';
    }
    return text;
}

std::string balanceMarkdown(const std::vector<BalanceRow>& rows, int runs) {
    std::string text = "# Balance: " + std::to_string(runs) +
                       " games per level and persona\n\n"
                       "Shots and seconds are medians, scores the 10th / 50th / 90th percentile, stars the share "
                       "of games with 0 / 1 / 2 / 3 stars (a loss has none).\n\n"
                       "| Level | Mode | Goal | Budget | Min score | 3 stars | Strong wins | Strong shots / time | "
                       "Strong score | Strong stars % | Casual wins | Casual shots / time | Casual score | Casual stars % |\n"
                       "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const BalanceRow& row : rows) {
        char head[128];
        std::snprintf(head, sizeof head, "| %d | %s | %s | %s | %d | %d |", row.level, row.mode.c_str(),
                      row.goal.c_str(), row.budget.c_str(), row.minScore, row.threeStarScore);
        text += head;
        if (!row.problem.empty()) {
            text += " not played: ";
            text += row.problem;
            text += " | | | | | | | |\n";
            continue;
        }
        text += markdownStats(row.strong);
        text += markdownStats(row.casual);
        text += '\n';
    }
    return text;
}
