#pragma once
// MapScenery: what the level map lays under its buttons — the sea, one screen of it repeated
// up the whole scrolled content, and the path of stepping stones that joins each level to the
// next (gold where the player has already walked, sand beyond).

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace MapScenery {

inline constexpr const char* kSeaPicture = "level/map_sea.png";
inline constexpr const char* kStoneFrame = "level_path.png";
inline constexpr const char* kWalkedStoneFrame = "level_path_walked.png";
inline constexpr int kSeaZ = -2;
inline constexpr int kPathZ = 1;
// Points between two stones along the path, and kept free around each level's button.
inline constexpr float kStoneSpacing = 38;
inline constexpr float kButtonClearance = 62;

// Sea tiles from the bottom of `content` to its top.
void addSea(eng::Node* content, const eng::Size& visible, float contentHeight);
// Stones between every pair of neighbouring levels; the stretch from level i to i + 1 is
// walked when i + 1 <= `highestUnlocked`.
void addPath(eng::Node* content, const eng::Size& visible, int highestUnlocked);
// Where the stones go between level `from` and the next, in the content.
std::vector<eng::Vec2> stonesBetween(int from, const eng::Size& visible);
// Drops the sea picture from the texture cache (the map that used it is gone).
void releaseSea();

} // namespace MapScenery
