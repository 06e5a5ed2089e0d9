#include "editor/TargetWinRate.h"

#include <algorithm>

double targetCasualWinRate(int number) {
    // 90 % through level 10, then down to 50 % by level 70.
    if (number <= 10) return 0.9;
    return 0.9 - 0.4 * (std::min(number, 70) - 10) / 60.0;
}
