#pragma once
// Straight copies drawn by hand on the offscreen target: SDL's own per-pixel-alpha blit of
// ARGB8888 onto ARGB8888 is scalar and dominated the play frame. The result matches SDL's
// blit bit for bit, so pictures do not change with the path taken.

#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace eng {

// Blends `srcRect` of `src` over `dst` at (dstX, dstY) with SDL_BLENDMODE_BLEND, clipped the
// way SDL_BlitSurface clips (source to its surface, destination to `clip`, which must lie
// inside `dst`). False, with nothing drawn, unless both surfaces are ARGB8888.
bool blendOver(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst, int dstX, int dstY,
               const SDL_Rect& clip);

// Where a copy of `srcRect` of `src` to (dstX, dstY) lands, cut the way SDL_BlitSurface cuts
// it: the source to its surface, the destination to `clip`. False when nothing is left.
struct CopySpan {
    int srcX = 0, srcY = 0, dstX = 0, dstY = 0, width = 0, height = 0;
};
bool placeCopy(const SDL_Surface& src, const SDL_Rect& srcRect, int dstX, int dstY, const SDL_Rect& clip,
               CopySpan& span);

// One row of that blend; blendOver uses the first of the kernels this machine runs.
using RowBlend = void (*)(const uint32_t* src, uint32_t* dst, int width);
std::vector<RowBlend> rowBlendsHere();

} // namespace eng
