#pragma once
// SettingsProposal: a budget and a three-star score that put a level at the casual win rate
// the designer asks for, read from the check's games. The budget comes from casual games
// played with an open budget (twice the level's): a game won within b bubbles (or seconds)
// there is taken as won with budget b, so the share won within b is the win rate at b. The
// three-star score is set so that the middle of the curve's band of casual wins earn three
// stars.

#include "bot/PlayBot.h"
#include "editor/EditedLevel.h"
#include "gameplay/level/DifficultyCurve.h"

#include <vector>

struct SettingsProposal {
    bool changesBudget = false;
    int budget = 0;
    int threeStars = 0;
    double expectedWinRate = 0;      // of the casual persona at `budget`
    double expectedThreeStarShare = 0; // of its wins, at the level's current budget
};

// Three stars for this share of casual wins: the middle of the curve's band.
constexpr double kProposedThreeStarShare = (difficulty::kThreeStarShareLow + difficulty::kThreeStarShareHigh) / 2;

// `casual`: the casual games at the level's settings; `openBudget`: the same seeds with the
// budget opened (empty for a level without a budget). `target` is a win rate 0-1.
SettingsProposal proposeSettings(const EditedLevel& level, const std::vector<PlayBot::Result>& casual,
                                 const std::vector<PlayBot::Result>& openBudget, double target);

// The open budget the check plays its extra casual games with.
int openBudgetOf(const EditedLevel& level);
