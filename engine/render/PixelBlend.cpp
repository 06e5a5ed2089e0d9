#include "engine/render/PixelBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// SDL's formula: each colour channel is (s·a >> 8) + (d·(255 − a) >> 8), alpha is
// (sA·255 >> 8) + (dA·(255 − a) >> 8); transparent pixels leave the target, opaque ones replace it.
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        const uint32_t weight = shift == 24 ? 255 : a;
        out |= std::min<uint32_t>(255, ((sc * weight) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels unpacked to 16-bit lanes, blended with their per-lane weights.
inline __m128i blendHalf(__m128i s16, __m128i d16, __m128i alpha16) {
    const __m128i alphaLanes = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i srcWeight = _mm_or_si128(alpha16, alphaLanes);
    const __m128i dstWeight = _mm_xor_si128(alpha16, _mm_set1_epi16(0xff));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, srcWeight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, dstWeight), 8));
}

void blendRow(const uint32_t* src, uint32_t* dst, int width) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        const __m128i alpha = _mm_and_si128(s, alphaMask);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
        if (_mm_movemask_epi8(clear) == 0xffff) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i d = _mm_loadu_si128(out);
        __m128i a = _mm_srli_epi32(s, 24);
        a = _mm_or_si128(a, _mm_slli_epi32(a, 16)); // the alpha in both 16-bit halves
        const __m128i low = blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a, a));
        const __m128i high = blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a, a));
        const __m128i blended = _mm_packus_epi16(low, high);
        const __m128i mixed = _mm_andnot_si128(_mm_or_si128(clear, opaque), blended);
        _mm_storeu_si128(out, _mm_or_si128(mixed, _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s))));
    }
    for (; x < width; ++x) dst[x] = blendPixel(src[x], dst[x]);
}
#else
void blendRow(const uint32_t* src, uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x) dst[x] = blendPixel(src[x], dst[x]);
}
#endif

} // namespace

bool blendOver(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst, int dstX, int dstY,
               const SDL_Rect& clip) {
    if (src.format->format != SDL_PIXELFORMAT_ARGB8888 || dst.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    int sx = srcRect.x, sy = srcRect.y, w = srcRect.w, h = srcRect.h;
    if (sx < 0) { w += sx; dstX -= sx; sx = 0; }
    if (sy < 0) { h += sy; dstY -= sy; sy = 0; }
    w = std::min(w, src.w - sx);
    h = std::min(h, src.h - sy);
    if (dstX < clip.x) { w -= clip.x - dstX; sx += clip.x - dstX; dstX = clip.x; }
    if (dstY < clip.y) { h -= clip.y - dstY; sy += clip.y - dstY; dstY = clip.y; }
    w = std::min(w, clip.x + clip.w - dstX);
    h = std::min(h, clip.y + clip.h - dstY);
    if (w <= 0 || h <= 0) return true;
    const auto* srcBytes = static_cast<const uint8_t*>(src.pixels) + sy * src.pitch + sx * 4;
    auto* dstBytes = static_cast<uint8_t*>(dst.pixels) + dstY * dst.pitch + dstX * 4;
    for (int row = 0; row < h; ++row) {
        blendRow(reinterpret_cast<const uint32_t*>(srcBytes + row * src.pitch),
                 reinterpret_cast<uint32_t*>(dstBytes + row * dst.pitch), w);
    }
    return true;
}

} // namespace eng
