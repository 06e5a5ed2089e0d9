#include "gameplay/level/DifficultyCurve.h"

#include <algorithm>

namespace difficulty {

namespace {
constexpr double kOpeningTarget = 0.95;
constexpr double kFinalTarget = 0.50;
} // namespace

// Gives each level its target win rate and the band around it, flat for the opening levels and
// linear after them. Level 40 is 30/60 along, so 0.95 - 0.45 * 0.5 = 0.725.
double casualWinTarget(int level) {
    level = std::clamp(level, kFirstLevel, kLastLevel);
    if (level <= kLastOpeningLevel) return kOpeningTarget;
    const double along = static_cast<double>(level - kLastOpeningLevel) / (kLastLevel - kLastOpeningLevel);
    return kOpeningTarget + (kFinalTarget - kOpeningTarget) * along;
}

WinBand casualWinBand(int level) {
    level = std::clamp(level, kFirstLevel, kLastLevel);
    if (level <= kLastOpeningLevel) return {kOpeningCasualWinFloor, 1};
    const double target = casualWinTarget(level);
    // At level 11 the target is 0.9425, so the upper end is cut from 1.0925 to 1.
    return {std::max(kCasualWinFloor, target - kCasualWinSlack), std::min(1.0, target + kCasualWinSlack)};
}

} // namespace difficulty
