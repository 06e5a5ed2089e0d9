/*
 * Turns the rows of a balance run into text, once as CSV for programs and once as Markdown for
 * readers. Small helpers each make a run of cells, and the two public functions string them
 * together behind a fixed header. Headers and cells are written apart from each other, so their
 * number and order must be kept in step by hand. The Markdown puts the target summary first, then
 * one table comparing the seed sets, then a detailed table for each set in use.
 */
#include "app/BalanceTable.h"

#include "gameplay/level/DifficultyCurve.h"

#include <cstdio>

namespace {

// Fourteen values in the order of the column names in balanceCsv, without a comma at the end; the
// caller adds it.
std::string csvStats(const PersonaStats& s) {
    char line[320];
    std::snprintf(line, sizeof line, "%d,%.3f,%d,%.1f,%.1f,%d,%d,%d,%.3f,%.3f,%.3f,%.3f,%d,%.3f", s.games, s.winRate(),
                  s.unfinished, s.medianShots, s.medianSeconds, s.scoreP10, s.scoreP50, s.scoreP90, s.starShare[0],
                  s.starShare[1], s.starShare[2], s.starShare[3], s.zeroStarWins, s.threeStarShareOfWins());
    return line;
}

// Four cells, each closed by its bar, so that the result can be appended straight after other
// cells.
std::string markdownStats(const PersonaStats& s) {
    // Dashes instead of zeros, so a set without games does not look like one that lost them all.
    if (s.games == 0) return " - | - | - | - |";
    char unfinished[48] = "";
    // Shown only when there are some, as in "85% (2 unfinished)".
    if (s.unfinished > 0) std::snprintf(unfinished, sizeof unfinished, " (%d unfinished)", s.unfinished);
    char cells[256];
    std::snprintf(cells, sizeof cells, " %.0f%%%s | %.0f / %.0f s | %d / %d / %d | %.0f / %.0f / %.0f / %.0f |",
                  s.winRate() * 100, unfinished, s.medianShots, s.medianSeconds, s.scoreP10, s.scoreP50, s.scoreP90,
                  s.starShare[0] * 100, s.starShare[1] * 100, s.starShare[2] * 100, s.starShare[3] * 100);
    return cells;
}

std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", share * 100);
    return text;
}

// "92 / 90 %": the tuning figure, then the held-out one when there is one.
std::string sideBySide(const PersonaStats& tuning, const PersonaStats& heldOut, double (PersonaStats::*figure)() const) {
    // The figure is passed as a pointer to a member function, so wins and three-star shares use
    // the same code. Each set is asked only if it has games; without tuning games its place holds
    // a dash.
    std::string text = tuning.games > 0 ? percent((tuning.*figure)()) : "-";
    if (heldOut.games > 0) text += " / " + percent((heldOut.*figure)());
    return text + " %";
}

std::string joined(const std::vector<std::string>& phrases) {
    std::string text;
    for (const std::string& phrase : phrases) text += (text.empty() ? "" : "; ") + phrase;
    return text;
}

// The first six cells of both Markdown tables, ending in a bar; a column added here needs a
// heading in each of them.
std::string headCells(const BalanceRow& row) {
    char head[160];
    std::snprintf(head, sizeof head, "| %d | %s | %s | %s | %d | %d |", row.level, row.mode.c_str(), row.goal.c_str(),
                  row.budget.c_str(), row.minScore, row.threeStarScore);
    return head;
}

// The per-persona detail of one seed set, as the table had it before seeds were held out.
std::string detailTable(const std::vector<BalanceRow>& rows, const SeedRange& seeds, bool heldOut) {
    std::string text = std::string("## ") + (heldOut ? "Held-out" : "Tuning") + " seeds " + seeds.text() +
                       " in detail\n\n"
                       "Shots and seconds are medians, scores the 10th / 50th / 90th percentile, stars the share "
                       "of games with 0 / 1 / 2 / 3 stars (a loss has none).\n\n"
                       "| Level | Mode | Goal | Budget | Min score | 3 stars | Strong wins | Strong shots / time | "
                       "Strong score | Strong stars % | Casual wins | Casual shots / time | Casual score | Casual stars % |\n"
                       "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const BalanceRow& row : rows) {
        text += headCells(row);
        if (!row.problem.empty()) {
            // Eight cells, the problem and seven empty ones, fill the row up to its 14 columns:
            // six from headCells and the eight that two personas would take.
            text += " not played: " + row.problem + " | | | | | | | |\n";
            continue;
        }
        const SeedSetStats& set = heldOut ? row.heldOut : row.tuning;
        text += markdownStats(set.strong);
        text += markdownStats(set.casual);
        text += '\n';
    }
    return text;
}

} // namespace

std::string SeedRange::text() const {
    return empty() ? "none" : std::to_string(first) + "-" + std::to_string(last);
}

std::string balanceCsv(const std::vector<BalanceRow>& rows) {
    // The header has 68 columns: these 7, then 4 * 14 for the personas and seed sets, then 5 for
    // the curve and the missed targets.
    std::string text = "level,mode,goal,budget,min_score,three_star_score,problem";
    // The same order as the list of stats in the row loop below; swapping one alone would put
    // figures under the wrong names.
    for (const char* persona : {"strong", "casual", "held_out_strong", "held_out_casual"})
        for (const char* column : {"games", "win_rate", "unfinished", "median_shots", "median_seconds", "score_p10",
                                   "score_p50", "score_p90", "stars0", "stars1", "stars2", "stars3", "zero_star_wins",
                                   "three_star_of_wins"})
        {
            text += ',';
            text += persona;
            text += '_';
            text += column;
        }
    text += ",curve_casual_win,curve_low,curve_high,missed_targets,held_out_missed_targets\n";
    for (const BalanceRow& row : rows) {
        char head[96];
        std::snprintf(head, sizeof head, "%d,%s,%s,%s,%d,%d,", row.level, row.mode.c_str(), row.goal.c_str(),
                      row.budget.c_str(), row.minScore, row.threeStarScore);
        text += head;
        // Quoted because it is free text, and a comma in it would otherwise start a new column. A
        // level with a problem still gets the full row, so the column count stays the same.
        text += '"' + row.problem + "\",";
        for (const PersonaStats* stats : {&row.tuning.strong, &row.tuning.casual, &row.heldOut.strong, &row.heldOut.casual})
            text += csvStats(*stats) + ',';
        // The curve depends on the level number alone and is written for unplayed levels too.
        const difficulty::WinBand band = difficulty::casualWinBand(row.level);
        char curve[64];
        std::snprintf(curve, sizeof curve, "%.3f,%.3f,%.3f,", difficulty::casualWinTarget(row.level), band.low, band.high);
        text += curve;
        // Several phrases share one quoted field, parted by semicolons; a level that missed
        // nothing has an empty field.
        text += '"' + joined(row.tuning.missedTargets) + "\",\"" + joined(row.heldOut.missedTargets) + "\"\n";
    }
    return text;
}

std::string balanceMarkdown(const std::vector<BalanceRow>& rows, const SeedRange& tuning, const SeedRange& heldOut,
                            const std::string& targetSummary) {
    // Taken from the requested range and not from the games, so the layout is the same for every
    // row even if some levels failed.
    const bool hasHeldOut = !heldOut.empty();
    std::string text = "# Balance: tuning seeds " + tuning.text() +
                       (hasHeldOut ? ", held-out seeds " + heldOut.text() : std::string()) +
                       ", every level by both personas\n\n" + targetSummary + "\n## By level\n\n" +
                       (hasHeldOut ? "Each figure is tuning / held-out. " : "") +
                       "The curve is the casual win rate the level aims at, with the band it may stay in; three "
                       "stars are counted among casual wins.\n\n"
                       "| Level | Mode | Goal | Budget | Min score | 3 stars | Curve | Strong wins | Casual wins | "
                       "Casual 3-star wins | Casual 0-star wins | Casual shots / time | Casual score | Missed targets |\n"
                       "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const BalanceRow& row : rows) {
        text += headCells(row);
        const difficulty::WinBand band = difficulty::casualWinBand(row.level);
        char curve[48];
        std::snprintf(curve, sizeof curve, " %.0f %% (%.0f-%.0f) |", difficulty::casualWinTarget(row.level) * 100,
                      band.low * 100, band.high * 100);
        text += curve;
        if (!row.problem.empty()) {
            // Seven cells here, since the six head cells and the curve are already written: 6 + 1
            // + 7 = 14.
            text += " not played: " + row.problem + " | | | | | | |\n";
            continue;
        }
        const SeedSetStats &t = row.tuning, &h = row.heldOut;
        // Adds one cell and its closing bar to the row being built.
        auto cell = [&text](const std::string& words) {
            text += ' ';
            text += words;
            text += " |";
        };
        cell(sideBySide(t.strong, h.strong, &PersonaStats::winRate));
        cell(sideBySide(t.casual, h.casual, &PersonaStats::winRate));
        cell(sideBySide(t.casual, h.casual, &PersonaStats::threeStarShareOfWins));
        // Plain counts, not shares, so sideBySide does not fit; the second number follows whether
        // seeds were held out.
        cell(std::to_string(t.casual.zeroStarWins) + (hasHeldOut ? " / " + std::to_string(h.casual.zeroStarWins) : ""));
        char cells[128];
        // Shots, time and score are the tuning figures only; the held-out ones are in the detail
        // table.
        std::snprintf(cells, sizeof cells, " %.0f / %.0f s | %d / %d / %d |", t.casual.medianShots,
                      t.casual.medianSeconds, t.casual.scoreP10, t.casual.scoreP50, t.casual.scoreP90);
        text += cells;
        std::string missed;
        if (!t.missedTargets.empty()) missed += "tuning: " + joined(t.missedTargets);
        if (!h.missedTargets.empty()) {
            // The semicolon is needed only when both sets missed something, as in "tuning: ...;
            // held-out: ...".
            if (!missed.empty()) missed += "; ";
            missed.append("held-out: ").append(joined(h.missedTargets));
        }
        cell(missed.empty() ? std::string("-") : missed);
        text += '\n';
    }
    // The rows end in a line break, so this second one leaves the blank line that separates the
    // table from the next heading.
    text.append("\n").append(detailTable(rows, tuning, false));
    if (hasHeldOut) text.append("\n").append(detailTable(rows, heldOut, true));
    return text;
}
