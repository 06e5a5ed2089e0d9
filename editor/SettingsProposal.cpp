/*
 * Derives a budget and a three-star score from finished bot games. proposeSettings() starts from
 * the level's present values, lets proposeBudget() replace the budget if there are open-budget
 * games, then takes the three-star score from the casual wins. Either part keeps the present value
 * when it has no games to go by.
 */
#include "editor/SettingsProposal.h"

#include "bot/GameStats.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int kScoreStep = 50;

// Bubbles or seconds a won game needed; INT_MAX for a loss.
int needed(const EditedLevel& level, const PlayBot::Result& game) {
    // INT_MAX sorts losses behind every win.
    if (!game.won) return INT_MAX;
    return level.source.mode == EditedLevel::kTime ? static_cast<int>(std::ceil(game.seconds)) : game.shots;
}

// Needs at least one game, which the caller ensures: the list is indexed and divided by its size.
void proposeBudget(const EditedLevel& level, const std::vector<PlayBot::Result>& open, double target,
                   SettingsProposal& out) {
    std::vector<int> needs;
    for (const PlayBot::Result& game : open) needs.push_back(needed(level, game));
    std::sort(needs.begin(), needs.end());
    const size_t games = needs.size();
    // The smallest budget at which enough of the games are won.
    const size_t wins = static_cast<size_t>(std::ceil(std::clamp(target, 0.0, 1.0) * static_cast<double>(games) - 1e-9));
    const size_t enough = std::clamp<size_t>(wins, 1, games);
    // At a target of 0.6 with 20 games, 12 wins are enough, so the budget is the twelfth smallest
    // need. A target of 0 still takes the cheapest win.
    int budget = needs[enough - 1];
    if (budget == INT_MAX) {
        // Even the open budget does not win that often: the most it can give.
        budget = openBudgetOf(level);
        // The needs are sorted, so this ends on the largest need among the wins; with no win at
        // all the open budget stays.
        for (int need : needs)
            if (need != INT_MAX) budget = need;
    }
    budget = std::max(budget, 1);
    size_t within = 0;
    // Ties can lift the rate above the target: needs of 10, 12 and 12 at a target of 0.5 give
    // budget 12, which wins all three.
    for (int need : needs) within += need <= budget;
    out.changesBudget = budget != level.budget();
    out.budget = budget;
    out.expectedWinRate = static_cast<double>(within) / static_cast<double>(games);
}

} // namespace

// Doubling a small budget adds little, so at least 10 is added: 20 opens to 40, but 4 to 14.
int openBudgetOf(const EditedLevel& level) { return level.hasBudget() ? std::max(2 * level.budget(), level.budget() + 10) : 0; }

SettingsProposal proposeSettings(const EditedLevel& level, const std::vector<PlayBot::Result>& casual,
                                 const std::vector<PlayBot::Result>& openBudget, double target) {
    SettingsProposal out;
    out.budget = level.budget();
    out.threeStars = level.source.threeStars;
    size_t won = 0;
    for (const PlayBot::Result& game : casual) won += game.won;
    out.expectedWinRate = casual.empty() ? 0 : static_cast<double>(won) / static_cast<double>(casual.size());
    if (level.hasBudget() && !openBudget.empty()) proposeBudget(level, openBudget, target, out);

    std::vector<int> winningScores;
    for (const PlayBot::Result& game : casual)
        if (game.won) winningScores.push_back(game.score);
    if (winningScores.empty()) return out;
    const int score = scorePercentile(winningScores, 1.0 - kProposedThreeStarShare);
    // Rounds up to a multiple of 50: 1234 becomes 1250, and 1250 stays.
    int threeStars = (score + kScoreStep - 1) / kScoreStep * kScoreStep;
    // Keeps the score above the minimum, as checkLevel() demands before a level can be saved.
    threeStars = std::max(threeStars, level.source.minScore + kScoreStep);
    out.threeStars = threeStars;
    size_t three = 0;
    // Counted against the final score, since the rounding and the minimum above can lower the
    // share.
    for (int s : winningScores) three += s >= threeStars;
    out.expectedThreeStarShare = static_cast<double>(three) / static_cast<double>(winningScores.size());
    return out;
}
