#pragma once
// AdvertisementStandIn: what the desktop shows where a phone would play a full-screen
// advertisement — a panel of the game's own art, plainly labelled as a stand-in, counting down
// the seconds until it goes. It swallows every touch while it is up.

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

#include <string>

namespace AdvertisementStandIn {

inline constexpr const char* kPanelPicture = "common/bg651_531.png";

// The overlay for `seconds`; it updates its countdown itself but does not remove itself.
eng::Ptr<eng::Node> create(float seconds);
// The countdown line for `secondsLeft` in the player's language ("Advertisement — 2 s").
std::string countdownText(int secondsLeft);
// The countdown label of an overlay made by create, or null.
eng::Label* countdownLabel(eng::Node* overlay);

} // namespace AdvertisementStandIn
