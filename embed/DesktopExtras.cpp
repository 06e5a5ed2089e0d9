#include "embed/DesktopExtras.h"

#include "embed/EmbeddedGame.h"
#include "embed/LiveGame.h"
#include "engine/scene/Node.h"

namespace desktopextras {

int drawWithoutFrames(bubble_game game, uint8_t* pixels, int stride, bubble_frame_info* info) {
    int status;
    EmbeddedGame* g = embedregistry::gameOnItsThread(game, status);
    if (!g) return status;
    if (!pixels) return BUBBLE_ERR_NULL_ARGUMENT;
    if (stride < g->width() * 4) return BUBBLE_ERR_BAD_STRIDE;
    bubble_frame_info local;
    g->drawOnly(pixels, stride, info ? *info : local);
    return BUBBLE_OK;
}

int setOverlay(bubble_game game, eng::Ptr<eng::Node> overlay) {
    int status;
    EmbeddedGame* g = embedregistry::gameOnItsThread(game, status);
    if (!g) return status;
    g->setOverlay(std::move(overlay));
    return BUBBLE_OK;
}

FrameTimes lastFrameTimes(bubble_game game) {
    int status;
    EmbeddedGame* g = embedregistry::gameOnItsThread(game, status);
    return g ? g->lastFrameTimes() : FrameTimes{};
}

} // namespace desktopextras
