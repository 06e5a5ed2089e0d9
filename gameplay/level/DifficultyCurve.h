#pragma once
// The difficulty curve the levels are balanced to, in one place: what share of games the
// casual bot persona should win on each level, the band a measured rate may stay in, and the
// other targets a balance run is held to. `bubble balance` checks them; the level editor
// proposes budgets and scores that put a level on the curve.

namespace difficulty {

// Levels the curve covers (1-based, as the player sees them).
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 70;
// The opening levels teach: nearly everyone wins them.
constexpr int kLastOpeningLevel = 10;
constexpr double kOpeningCasualWinFloor = 0.90;
// Seen from any level: no level is a wall.
constexpr double kCasualWinFloor = 0.25;
// How far one level may sit from the curve: harder levels may be followed by easier ones.
constexpr double kCasualWinSlack = 0.15;
// The last stretch of the game, taken together, ends here.
constexpr int kFinalStretchFirstLevel = 61;
constexpr double kFinalStretchLow = 0.40;
constexpr double kFinalStretchHigh = 0.60;
// The strong persona proves each level can be won.
constexpr double kStrongWinFloor = 0.95;
// Of the casual persona's wins, the share with three stars.
constexpr double kThreeStarShareLow = 0.20;
constexpr double kThreeStarShareHigh = 0.60;
// Descending levels after this one must not be won by every casual game.
constexpr int kLastFreeDescendingLevel = 12;

struct WinBand {
    double low = 0;
    double high = 1;
    bool holds(double rate) const { return rate >= low && rate <= high; }
};

// The curve's casual win rate for level `level` (clamped to kFirstLevel..kLastLevel): 95 %
// through the opening levels, then falling evenly to 50 % at level 70.
double casualWinTarget(int level);
// The measured casual win rates a level may have and still be on the curve.
WinBand casualWinBand(int level);

} // namespace difficulty
