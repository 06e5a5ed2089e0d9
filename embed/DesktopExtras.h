#pragma once
// What a host inside the game's own process may do beyond the C interface (the desktop
// window, the JNI face's checks): follow the demo's levels, give the editor's check worker
// processes, lay a node over the game (the frame-time corner), read how long the last frame
// took, draw the moment afresh and name the screen shown.

#include "bot/BotDemo.h"
#include "embed/bubble_embed.h"
#include "engine/base/Ref.h"

#include <string>

namespace eng {
class Node;
}

namespace desktopextras {

struct FrameTimes {
    double updateMs = 0; // running the frames
    double drawMs = 0;   // drawing them and copying into the host's buffer
};

// A game made with BUBBLE_START_DEMO: the next level it starts is seeded with `seed` (each one
// after it with one more), and `listener` hears of every level's end and of the demo stopping.
// BUBBLE_ERR_BAD_ARGUMENT for a game that is not a demo.
int followDemo(bubble_game game, unsigned seed, BotDemo::Listener listener);
// Drawn over the running scene from the next frame on; null takes it away.
int setOverlay(bubble_game game, eng::Ptr<eng::Node> overlay);
// The last bubble_frame's times (zero before the first).
FrameTimes lastFrameTimes(bubble_game game);
// A fresh whole drawing of the moment into `pixels` (the game's size and pixel order), as the
// offscreen shot draws it: what a host's buffer must equal (tests, bug reports).
int snapshot(bubble_game game, uint8_t* pixels, int stride);
// The editor's check runs `program sim` in up to `jobs` worker processes, `games` per persona,
// instead of between the editor's frames. BUBBLE_ERR_BAD_ARGUMENT when the game is not the editor.
int useCheckWorkers(bubble_game game, const std::string& program, int games, int jobs);
// What the player looks at: "splash", "menu", "map", "briefing", "loading", "play", or "".
std::string screenName(bubble_game game);

} // namespace desktopextras
