/*
 * Judges the rows of a balance run against the targets of the difficulty curve. One list holds
 * every per-level target with its name, its test and the levels it applies to; the same list fills
 * the missed targets of each row and counts the summary table, so the two cannot disagree. The
 * final stretch is the exception: its levels are pooled into one casual win rate and judged apart.
 * Seed sets that were not played are left out, neither met nor missed.
 */
#include "app/BalanceTargets.h"

#include "gameplay/level/DifficultyCurve.h"

#include <cstdio>
#include <functional>

namespace {

// Rates come from whole-game counts; the slack only absorbs the division's rounding.
constexpr double kRounding = 1e-9;

// Unlike the helper of this name in the tables, it adds the sign, because these figures stand
// alone in sentences.
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", share * 100);
    return text;
}

// A test returns its own message, so one call both decides and explains. `applies` is asked first
// by both loops over the list.
struct Target {
    const char* name;
    // "" when the level meets it (or it does not apply), else what was measured.
    std::function<std::string(const BalanceRow&, const SeedSetStats&)> miss;
    bool (*applies)(const BalanceRow&);
};

bool always(const BalanceRow&) { return true; }
bool lateDescending(const BalanceRow& row) {
    // Compares with the mode text in the row, so the word must stay the one levelModeName gives
    // for these levels.
    return row.mode == "descend" && row.level > difficulty::kLastFreeDescendingLevel;
}

const std::vector<Target>& targets() {
    using namespace difficulty;
    // Built on the first call and then shared. Its order is the order of the phrases in a row and
    // of the lines in the summary.
    static const std::vector<Target> list = {
        {"strong wins at least 95 %",
         [](const BalanceRow&, const SeedSetStats& s) {
             return s.strong.winRate() + kRounding >= kStrongWinFloor
                        ? std::string()
                        : "strong wins " + percent(s.strong.winRate()) + " (at least " + percent(kStrongWinFloor) + ")";
         },
         always},
        {"casual wins on the curve",
         [](const BalanceRow& row, const SeedSetStats& s) {
             const WinBand band = casualWinBand(row.level);
             const double rate = s.casual.winRate();
             // Both ends of the band count as met; the slack widens each by a billionth, far less
             // than one game can change a rate.
             if (rate + kRounding >= band.low && rate - kRounding <= band.high) return std::string();
             return "casual wins " + percent(rate) + " (the curve: " + percent(band.low) + " to " + percent(band.high) + ")";
         },
         always},
        {"three stars in 20-60 % of casual wins",
         [](const BalanceRow&, const SeedSetStats& s) {
             // Without a win there is nothing to take a share of, so this is a miss with its own
             // words and no percentage is worked out.
             if (s.casual.wins == 0) return std::string("no casual win to give three stars");
             const double share = s.casual.threeStarShareOfWins();
             if (share + kRounding >= kThreeStarShareLow && share - kRounding <= kThreeStarShareHigh) return std::string();
             return "three stars in " + percent(share) + " of casual wins (" + percent(kThreeStarShareLow) + " to " +
                    percent(kThreeStarShareHigh) + ")";
         },
         always},
        {"no casual win without a star",
         [](const BalanceRow&, const SeedSetStats& s) {
             return s.casual.zeroStarWins == 0 ? std::string()
                                               : std::to_string(s.casual.zeroStarWins) + " casual win(s) without a star";
         },
         always},
        {"descending levels after level 12 not won by every casual game",
         [](const BalanceRow&, const SeedSetStats& s) {
             // Relies on `played` having been checked: with 0 wins of 0 games the comparison would
             // fail and report a miss.
             return s.casual.wins < s.casual.games ? std::string() : std::string("every casual game won");
         },
         lateDescending},
    };
    return list;
}

// The casual games stand for the whole set; the number of strong games is not looked at.
bool played(const BalanceRow& row, const SeedSetStats& set) { return row.problem.empty() && set.casual.games > 0; }

// The casual win rate over the final stretch; false when not all of it was played on that set.
bool finalStretchRate(const std::vector<BalanceRow>& rows, bool heldOut, double& rate) {
    int wins = 0, games = 0, levels = 0;
    for (const BalanceRow& row : rows) {
        if (row.level < difficulty::kFinalStretchFirstLevel || row.level > difficulty::kLastLevel) continue;
        const SeedSetStats& set = heldOut ? row.heldOut : row.tuning;
        // One unplayed level gives up the whole stretch, since a rate over the rest would not be
        // comparable with the target.
        if (!played(row, set)) return false;
        // Games are pooled, not rates averaged: 40 wins of 100 and 35 of 50 make 75 / 150 = 50 %,
        // where the mean of the rates would be 55 %.
        wins += set.casual.wins;
        games += set.casual.games;
        ++levels;
    }
    // A run over a smaller range has no rows for some levels, which the loop cannot notice; the
    // count does. Both ends belong to the stretch, hence the + 1.
    if (levels != difficulty::kLastLevel - difficulty::kFinalStretchFirstLevel + 1 || games == 0) return false;
    rate = static_cast<double>(wins) / games;
    return true;
}

} // namespace

void checkBalanceTargets(std::vector<BalanceRow>& rows) {
    for (BalanceRow& row : rows)
        for (SeedSetStats* set : {&row.tuning, &row.heldOut}) {
            // Emptied first, so checking the same rows again does not double the phrases. An
            // unplayed set keeps an empty list.
            set->missedTargets.clear();
            if (!played(row, *set)) continue;
            for (const Target& target : targets())
                if (target.applies(row))
                    if (std::string miss = target.miss(row, *set); !miss.empty()) set->missedTargets.push_back(miss);
        }
}

std::string finalStretchMiss(const std::vector<BalanceRow>& rows, bool heldOut) {
    double rate = 0;
    // An empty result means either met or not fully played; targetSummaryMarkdown asks
    // finalStretchRate itself to tell them apart.
    if (!finalStretchRate(rows, heldOut, rate)) return "";
    if (rate + kRounding >= difficulty::kFinalStretchLow && rate - kRounding <= difficulty::kFinalStretchHigh) return "";
    return "levels " + std::to_string(difficulty::kFinalStretchFirstLevel) + "-" + std::to_string(difficulty::kLastLevel) +
           " together: casual wins " + percent(rate) + " (" + percent(difficulty::kFinalStretchLow) + " to " +
           percent(difficulty::kFinalStretchHigh) + ")";
}

std::string targetSummaryMarkdown(const std::vector<BalanceRow>& rows, const SeedRange& tuning,
                                  const SeedRange& heldOut) {
    const bool hasHeldOut = !heldOut.empty();
    std::string text = "## Targets\n\nLevels meeting each target, of the levels it applies to.\n\n| Target | Tuning seeds " +
                       tuning.text() + " |" + (hasHeldOut ? " Held-out seeds " + heldOut.text() + " |" : "") + "\n|---|---|" +
                       (hasHeldOut ? "---|" : "") + "\n";
    for (const Target& target : targets()) {
        text += std::string("| ") + target.name + " |";
        for (bool held : {false, true}) {
            if (held && !hasHeldOut) continue;
            int applies = 0, meets = 0;
            for (const BalanceRow& row : rows) {
                const SeedSetStats& set = held ? row.heldOut : row.tuning;
                // Leaves unplayed levels and those the target does not concern out of both
                // numbers, so "38 of 40" counts only levels that were judged.
                if (!played(row, set) || !target.applies(row)) continue;
                ++applies;
                // The test is run again because the phrases kept in the row do not say which
                // target they belong to.
                meets += target.miss(row, set).empty() ? 1 : 0;
            }
            char cell[48];
            std::snprintf(cell, sizeof cell, " %d of %d |", meets, applies);
            text += cell;
        }
        text += "\n";
    }
    // A row of its own below the list, with one verdict per seed set where the others have counts.
    text += "| levels " + std::to_string(difficulty::kFinalStretchFirstLevel) + "-" +
            std::to_string(difficulty::kLastLevel) + " together: " + percent(difficulty::kFinalStretchLow) + " to " +
            percent(difficulty::kFinalStretchHigh) + " casual wins |";
    for (bool held : {false, true}) {
        if (held && !hasHeldOut) continue;
        double rate = 0;
        if (!finalStretchRate(rows, held, rate)) text += " not all played |";
        else text += std::string(finalStretchMiss(rows, held).empty() ? " met (" : " missed (") + percent(rate) + ") |";
    }
    return text + "\n";
}
