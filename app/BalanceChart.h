#pragma once
// The difficulty curve of a balance run as a PNG: by level, the casual persona's win rate on
// the tuning and the held-out seeds (lines with dots) over the curve's band and the share of
// its wins with three stars (bars, tuning beside held-out), 0–100 %, drawn with the engine's
// offscreen renderer.

#include "app/BalanceTable.h"

#include <string>
#include <vector>

// False (with a reason) when the picture could not be made or written.
bool writeBalanceChart(const std::vector<BalanceRow>& rows, const std::string& path, std::string& reason);
