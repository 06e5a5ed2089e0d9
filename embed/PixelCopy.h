#pragma once
// Copies parts of the renderer's canvas (32-bit ARGB words) into a host's buffer of RGBA bytes,
// opaque.

#include <cstdint>

struct SDL_Surface;

namespace pixelcopy {

// Copies the box (clipped to the canvas) into `out`, `stride` bytes per row, same coordinates,
// as R,G,B,A bytes, or B,G,R,A when `bgra` (the canvas's own words: plain row copies).
void copyRect(const SDL_Surface& canvas, int x, int y, int w, int h, uint8_t* out, int stride, bool bgra);

} // namespace pixelcopy
