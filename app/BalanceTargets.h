#pragma once
// The difficulty curve's targets (gameplay/level/DifficultyCurve.h) held against a balance
// run: each level's missed targets per seed set, the final stretch taken together, and a
// Markdown summary of how many levels meet each target.

#include "app/BalanceTable.h"

#include <string>
#include <vector>

// Fills `missedTargets` of every played seed set of every row.
void checkBalanceTargets(std::vector<BalanceRow>& rows);
// Why the levels of the final stretch, taken together, miss their casual win rate; "" when
// they meet it or not all of them were played on that seed set.
std::string finalStretchMiss(const std::vector<BalanceRow>& rows, bool heldOut);
// Per target: how many levels meet it on the tuning and on the held-out seeds.
std::string targetSummaryMarkdown(const std::vector<BalanceRow>& rows, const SeedRange& tuning,
                                  const SeedRange& heldOut);
