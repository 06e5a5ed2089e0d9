#pragma once
// Shelf packing of frame rectangles into one sheet.

#include <vector>

namespace assetgen {

struct PackRect {
    int w = 0, h = 0;   // in
    int x = 0, y = 0;   // out
};

struct PackResult {
    int width = 0, height = 0;
};

// Places every rectangle without overlap, 2 pixels apart, in a sheet at most maxWidth wide
// (wider frames widen the sheet). Deterministic for the same input.
PackResult pack(std::vector<PackRect>& rects, int maxWidth);

} // namespace assetgen
