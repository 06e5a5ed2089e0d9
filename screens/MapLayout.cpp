/*
 * Turns level numbers and the visible size into map coordinates and scroll percentages, by
 * arithmetic alone and with no state. levelPosition() is pathPoint() at a whole t, so the buttons
 * and whatever follows the path agree.
 */
#include "screens/MapLayout.h"

#include <algorithm>
#include <cmath>

namespace MapLayout {

namespace {
// π/3 and −π/2 as the path was first drawn: changing the digits would move every button.
constexpr double kStep = 1.0471666666666668;
constexpr double kPhase = -1.57075;
} // namespace

float contentHeight(const eng::Size& visible) {
    return visible.height / kLevelsPerScreen * kLevelCount + 100;
}

eng::Vec2 levelPosition(int level, const eng::Size& visible) { return pathPoint(static_cast<float>(level), visible); }

eng::Vec2 pathPoint(float t, const eng::Size& visible) {
    const float w = visible.width, h = visible.height;
    const float swing = static_cast<float>((std::sin(t * kStep + kPhase) + 1) * 0.5);
    // swing is about 0 at t = 0 and 1 at t = 3, so x sways between 100/750 and 650/750 of the
    // width and repeats every six levels.
    return {w * 100 / 750 + swing * w * 550 / 750, h / kLevelsPerScreen * t + 100 + h * 100 / 1334};
}

eng::Vec2 starBoxPosition(int box, const eng::Size& visible) {
    const int page = box + 2;
    return {0.25f * visible.width, (page - 1 + 0.38f) * visible.height + 100};
}

int starBoxForLevel(int level) {
    // Levels 12, 18 and so on up to 42 give boxes 0 to 5; 48 would give 6, past the last box.
    if (level <= kLevelsPerScreen || level % kLevelsPerScreen != 0 || level > 47) return -1;
    return level / kLevelsPerScreen - 2;
}

float scrollPercentForLevel(int currentLevel) {
    // Indices up to 2 give 100 percent, 34 gives 50, and 66 or more gives 0.
    const float past = static_cast<float>(std::max(0, currentLevel - 2));
    return std::max(0.0f, 100.0f * (1.0f - past / 64.0f));
}

} // namespace MapLayout
