#pragma once
// What a host inside the game's own process may do beyond the C interface (the desktop
// window): show frames that someone else ran (the demo's bot runs them through its harness),
// lay a node over the game (the frame-time corner), read how long the last frame took.

#include "embed/bubble_embed.h"
#include "engine/base/Ref.h"

namespace eng {
class Node;
}

namespace desktopextras {

struct FrameTimes {
    double updateMs = 0; // running the frames
    double drawMs = 0;   // drawing them and copying into the host's buffer
};

// As bubble_frame, without running a frame: what changed since the last drawing.
int drawWithoutFrames(bubble_game game, uint8_t* pixels, int stride, bubble_frame_info* info);
// Drawn over the running scene from the next frame on; null takes it away.
int setOverlay(bubble_game game, eng::Ptr<eng::Node> overlay);
// The last bubble_frame's times (zero before the first).
FrameTimes lastFrameTimes(bubble_game game);

} // namespace desktopextras
