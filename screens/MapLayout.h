#pragma once
// Where things sit on the level map, for a visible size W × H: the winding path of the 70
// levels (six to a screen height, swinging left to right and back), the six star boxes, the
// height of the scrolled content and how far to scroll for the current level.

#include "engine/base/Geometry.h"

namespace MapLayout {

inline constexpr int kLevelCount = 70;
inline constexpr int kLevelsPerScreen = 6;
inline constexpr int kStarBoxCount = 6;
inline constexpr int kStarBoxThresholds[kStarBoxCount] = {30, 60, 90, 120, 150, 180};

// Height of the scroll view's content.
float contentHeight(const eng::Size& visible);
// Centre of level `level`'s button (0-69) in the content.
eng::Vec2 levelPosition(int level, const eng::Size& visible);
// The winding path itself: at whole `t` the centre of level t's button, in between the way
// from one level to the next.
eng::Vec2 pathPoint(float t, const eng::Size& visible);
// The star box beside level 12 + 6 × box.
eng::Vec2 starBoxPosition(int box, const eng::Size& visible);
// The box that sits with level `level`, or -1.
int starBoxForLevel(int level);
// Vertical scroll percentage (0 = top of the content, 100 = bottom, where level 1 is) that
// brings level index `currentLevel` into view.
float scrollPercentForLevel(int currentLevel);

} // namespace MapLayout
