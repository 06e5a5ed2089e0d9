#pragma once
// Copies parts of the renderer's canvas (32-bit ARGB words) into a host's buffer of RGBA bytes,
// opaque.

#include <cstdint>

struct SDL_Surface;

namespace pixelcopy {

// Copies the box (clipped to the canvas) into `out`, `stride` bytes per row, same coordinates.
void copyRect(const SDL_Surface& canvas, int x, int y, int w, int h, uint8_t* out, int stride);

} // namespace pixelcopy
