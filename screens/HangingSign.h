#pragma once
// HangingSign: the wooden sign the main menu's heart and coin counters hang from — a board on
// a rope under ivy, with a glass bubble carrying the counter's icon hung beneath it. Every part
// hangs from its top edge; heights are in units of the rope's height.

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace HangingSign {

// Where the counter's bubble and its number hang, in rope heights below the sign's origin.
inline constexpr float kBubbleDrop = 1.3f;

// A part of the sign hung from its top edge at height `y`.
eng::Ptr<eng::Sprite> part(const std::string& frameName, float y);
// Adds the board, the rope and the ivy to `sign`; returns the rope's height.
float addBoard(eng::Node* sign);
// Hangs a tappable bubble with `icon` and a plus badge under the board; returns the button.
eng::MenuItem* addBubbleButton(eng::Node* sign, float rope, const std::string& icon, eng::MenuCallback callback);

} // namespace HangingSign
