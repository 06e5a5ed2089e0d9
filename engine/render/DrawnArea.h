#pragma once
// DrawnArea: where a node's subtree drew in a window frame's measuring pass (target pixels,
// clipped), kept on the node, so the drawing pass of the same frame can skip a subtree that
// touches none of the changed parts. `pass` says which measuring pass wrote it.

#include "engine/base/Geometry.h"

#include <cstdint>

namespace eng {

struct DrawnArea {
    uint64_t pass = 0; // 0: never measured
    bool empty = true;  // the subtree drew nothing there
    Rect box;
};

} // namespace eng
