#pragma once
// Tinted, fading and additive copies and translucent fills drawn by hand on the offscreen
// target. SDL does both a pixel at a time, and on an idle menu (drifting clouds, rising
// bubbles, a dimmed panel) they were most of the frame. The results match SDL's blit and
// software fill bit for bit, so pictures do not change with the path taken.

#include <cstdint>
#include <vector>

struct SDL_Rect;
struct SDL_Surface;

namespace eng {

struct Tint {
    uint8_t r = 255, g = 255, b = 255; // colour modulation
    uint8_t opacity = 255;
    bool additive = false; // SDL_BLENDMODE_ADD, else SDL_BLENDMODE_BLEND
};

// Copies `srcRect` of `src` onto `dst` at (dstX, dstY) as SDL_BlitSurface does with the tint
// as the source's colour and alpha modulation, clipped the same way (the destination to `clip`,
// which must lie inside `dst`). False, with nothing drawn, unless both surfaces are ARGB8888.
bool blendTinted(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst, int dstX, int dstY,
                 const SDL_Rect& clip, const Tint& tint);

// A turned or scaled copy: the target pixels whose centres fall inside the parallelogram with
// corners `topLeft`, `topRight` and `bottomLeft` (target pixels, where the picture's corners
// land) each take the source pixel of `srcRect` under their centre (nearest), blended with the
// tint as blendTinted does; clipped to `clip`. False unless both surfaces are ARGB8888 or when
// the corners make no area.
struct Point2 {
    float x, y;
};
bool blendMapped(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst, Point2 topLeft, Point2 topRight,
                 Point2 bottomLeft, const SDL_Rect& clip, const Tint& tint);

// Blends the colour over `box` ∩ `clip` as SDL's software renderer fills a rectangle with
// SDL_BLENDMODE_BLEND (opaque colours replace the pixels). False unless `dst` is ARGB8888.
bool fillBlended(SDL_Surface& dst, const SDL_Rect& box, const SDL_Rect& clip, uint8_t r, uint8_t g, uint8_t b,
                 uint8_t a);

// Sets `box` ∩ `clip` to `argb` as it is (SDL_BLENDMODE_NONE), through the cache: the parts of a
// frame are cleared just before they are drawn over. False unless `dst` is ARGB8888.
bool fillSolid(SDL_Surface& dst, const SDL_Rect& box, const SDL_Rect& clip, uint32_t argb);

// One row of each; the functions above use the first of the kernels this machine runs, the
// last is plain scalar code.
struct TintKernels {
    void (*blendRow)(const uint32_t* src, uint32_t* dst, int width, const Tint& tint);
    void (*fillRow)(uint32_t* dst, int width, uint32_t argb);
};
std::vector<TintKernels> tintKernelsHere();

} // namespace eng
