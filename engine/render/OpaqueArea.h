#pragma once
// Where a picture hides what lies under it: the largest rectangle of wholly opaque pixels. A
// window frame leaves out the changes beneath such a rectangle (a panel over a moving map).

struct SDL_Surface;

namespace eng {

struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// In the picture's pixels; empty when no pixel is opaque or the picture is not ARGB8888.
PixelBox opaqueArea(const SDL_Surface& picture);

} // namespace eng
