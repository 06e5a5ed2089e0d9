/*
 * Draws one ARGB8888 surface over another with per-pixel alpha, a row at a time. blendOver asks
 * placeCopy for the clipped rectangle, turns it into byte pointers and hands each row to a kernel
 * taken from the list rowBlendsHere builds. The vector kernels and the scalar loop use the same
 * integer arithmetic, truncation included, so the pixels do not depend on which one runs. Pixels
 * left over from a vector loop go through blendTail, which calls the same kernel again on a padded
 * copy.
 */
#include "engine/render/PixelBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BUBBLE_HAVE_AVX2_BLEND 1
#endif

namespace eng {

namespace {

// SDL's formula: each colour channel is (s·a >> 8) + (d·(255 − a) >> 8), alpha is
// (sA·255 >> 8) + (dA·(255 − a) >> 8); transparent pixels leave the target, opaque ones replace it.
inline uint32_t blendPixel(uint32_t s, uint32_t d) {
    const uint32_t a = s >> 24;
    // Alphas 0 and 255 must skip the formula, as its shift divides by 256, not 255: an opaque 255
    // would come out as 255 × 255 >> 8 = 254.
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        // Alpha is weighted by 255 rather than by itself. With a = 128, a colour of 200 over 100
        // gives 100 + 49 = 149, while alpha 128 over 255 gives 127 + 126 = 253.
        const uint32_t weight = shift == 24 ? 255 : a;
        out |= std::min<uint32_t>(255, ((sc * weight) >> 8) + ((dc * (255 - a)) >> 8)) << shift;
    }
    return out;
}

// The last few pixels of a row, too few for a vector step, go through a padded copy.
template <int Lanes, typename Blend>
inline void blendTail(Blend blend, const uint32_t* src, uint32_t* dst, int count) {
    if (count <= 0) return;
    // The padding is zero, thus fully clear, so the kernel leaves those pixels alone. The copy
    // holds exactly Lanes pixels, so the kernel's own tail count is 0 and the recursion ends
    // there.
    uint32_t s[Lanes] = {}, d[Lanes] = {};
    std::copy(src, src + count, s);
    std::copy(dst, dst + count, d);
    blend(s, d, Lanes);
    std::copy(d, d + count, dst);
}

#if defined(__SSE2__)
// Two pixels unpacked to 16-bit lanes, blended with their per-lane weights.
inline __m128i blendHalf(__m128i s16, __m128i d16, __m128i alpha16) {
    const __m128i alphaLanes = _mm_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m128i srcWeight = _mm_or_si128(alpha16, alphaLanes);
    // For values 0 to 255, xor with 0xff equals 255 − a. A product is at most 255 × 255 = 65025,
    // which fits an unsigned 16-bit lane, so the low half of the multiply loses nothing.
    const __m128i dstWeight = _mm_xor_si128(alpha16, _mm_set1_epi16(0xff));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, srcWeight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, dstWeight), 8));
}

void blendRowSse2(const uint32_t* src, uint32_t* dst, int width) {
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
        // All four pixels were blended, so the masks now put back the target where alpha is 0 and
        // the source where it is 255; the truncating formula could lower either by one.
        const __m128i mixed = _mm_andnot_si128(_mm_or_si128(clear, opaque), blended);
        _mm_storeu_si128(out, _mm_or_si128(mixed, _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(opaque, s))));
    }
    blendTail<4>(blendRowSse2, src + x, dst + x, width - x);
}
#endif

#if defined(BUBBLE_HAVE_AVX2_BLEND)
// The same blend eight pixels at a time, for machines that have AVX2 (checked at run time).
// Channels unpacked into the high byte of each 16-bit lane make mulhi a multiply-and-shift-by-8.
__attribute__((target("avx2"))) inline __m256i blendHalf8(__m256i sHigh, __m256i dHigh, __m256i alpha16) {
    const __m256i alphaLanes = _mm256_set_epi16(0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0, 0xff, 0, 0, 0);
    const __m256i srcWeight = _mm256_or_si256(alpha16, alphaLanes);
    const __m256i dstWeight = _mm256_xor_si256(alpha16, _mm256_set1_epi16(0xff));
    // A channel c in the high byte is worth c × 256, so the upper 16 bits of its product are c ×
    // weight >> 8: 200 becomes 51200, and 51200 × 128 >> 16 = 100.
    return _mm256_add_epi16(_mm256_mulhi_epu16(sHigh, srcWeight), _mm256_mulhi_epu16(dHigh, dstWeight));
}

__attribute__((target("avx2"))) void blendRowAvx2(const uint32_t* src, uint32_t* dst, int width) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u));
    // Each pixel's alpha byte spread over the four 16-bit lanes its channels unpack to.
    const __m256i lowAlphas = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1, 3, -1, 3, -1, 3,
                                               -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
    // Index −1 yields a zero byte, leaving each alpha as a 16-bit number. Indexes count within a
    // 128-bit half, so both halves use 11 and 15, the alpha bytes of their third and fourth
    // pixels.
    const __m256i highAlphas = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1, 11, -1,
                                                11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        const __m256i alpha = _mm256_and_si256(s, alphaMask);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaMask);
        if (_mm256_movemask_epi8(clear) == -1) continue;
        __m256i* out = reinterpret_cast<__m256i*>(dst + x);
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        // Unpacking works within each 128-bit half, and packing undoes it the same way.
        const __m256i low = blendHalf8(_mm256_unpacklo_epi8(zero, s), _mm256_unpacklo_epi8(zero, d),
                                       _mm256_shuffle_epi8(s, lowAlphas));
        const __m256i high = blendHalf8(_mm256_unpackhi_epi8(zero, s), _mm256_unpackhi_epi8(zero, d),
                                        _mm256_shuffle_epi8(s, highAlphas));
        const __m256i blended = _mm256_packus_epi16(low, high);
        _mm256_storeu_si256(out, _mm256_blendv_epi8(_mm256_blendv_epi8(blended, s, opaque), d, clear));
    }
    blendTail<8>(blendRowAvx2, src + x, dst + x, width - x);
}
#endif

void blendRowScalar(const uint32_t* src, uint32_t* dst, int width) {
    for (int x = 0; x < width; ++x) dst[x] = blendPixel(src[x], dst[x]);
}

// Rows of a picture lie a page or more apart on the target, too far for the hardware to guess;
// asking for the row after next in advance hides most of the memory wait.
inline void prefetchRow(const uint8_t* row, int bytes, bool forWriting) {
#if defined(__GNUC__)
    // The extra 63 covers a row that starts inside a cache line: 100 bytes from byte 60 of a line
    // touch three 64-byte lines, and offsets 0, 64 and 128 reach them all.
    for (int offset = 0; offset < bytes + 63; offset += 64) {
        if (forWriting) __builtin_prefetch(row + offset, 1);
        else __builtin_prefetch(row + offset, 0);
    }
#else
    (void)row, (void)bytes, (void)forWriting;
#endif
}

} // namespace

bool placeCopy(const SDL_Surface& src, const SDL_Rect& srcRect, int dstX, int dstY, const SDL_Rect& clip,
               CopySpan& span) {
    int sx = srcRect.x, sy = srcRect.y, w = srcRect.w, h = srcRect.h;
    // Cutting the source's left or top moves the destination equally, so the remaining pixels keep
    // their place: x −3, width 10, to column 5 becomes x 0, width 7, to column 8.
    if (sx < 0) { w += sx; dstX -= sx; sx = 0; }
    if (sy < 0) { h += sy; dstY -= sy; sy = 0; }
    w = std::min(w, src.w - sx);
    h = std::min(h, src.h - sy);
    // w and sx change before dstX is overwritten, as both need the old distance to the clip edge.
    if (dstX < clip.x) { w -= clip.x - dstX; sx += clip.x - dstX; dstX = clip.x; }
    if (dstY < clip.y) { h -= clip.y - dstY; sy += clip.y - dstY; dstY = clip.y; }
    w = std::min(w, clip.x + clip.w - dstX);
    h = std::min(h, clip.y + clip.h - dstY);
    // Filled in even when nothing is left; width or height may then be zero or negative, so test
    // the result first.
    span = CopySpan{sx, sy, dstX, dstY, w, h};
    return w > 0 && h > 0;
}

bool blendOver(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst, int dstX, int dstY,
               const SDL_Rect& clip) {
    if (src.format->format != SDL_PIXELFORMAT_ARGB8888 || dst.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    CopySpan span;
    // A copy clipped away entirely counts as handled, unlike a format this cannot blend.
    if (!placeCopy(src, srcRect, dstX, dstY, clip, span)) return true;
    const int sx = span.srcX, sy = span.srcY, w = span.width, h = span.height;
    dstX = span.dstX;
    dstY = span.dstY;
    const auto* srcBytes = static_cast<const uint8_t*>(src.pixels) + sy * src.pitch + sx * 4;
    auto* dstBytes = static_cast<uint8_t*>(dst.pixels) + dstY * dst.pitch + dstX * 4;
    static const RowBlend blendRow = rowBlendsHere().front();
    constexpr int kAhead = 2;
    for (int row = 0; row < h; ++row) {
        if (row + kAhead < h) {
            prefetchRow(srcBytes + (row + kAhead) * src.pitch, w * 4, false);
            prefetchRow(dstBytes + (row + kAhead) * dst.pitch, w * 4, true);
        }
        blendRow(reinterpret_cast<const uint32_t*>(srcBytes + row * src.pitch),
                 reinterpret_cast<uint32_t*>(dstBytes + row * dst.pitch), w);
    }
    return true;
}

// The order matters, since blendOver takes the front: widest kernel first. The scalar one is added
// unconditionally, so the list is never empty.
std::vector<RowBlend> rowBlendsHere() {
    std::vector<RowBlend> kernels;
#if defined(BUBBLE_HAVE_AVX2_BLEND)
    if (__builtin_cpu_supports("avx2")) kernels.push_back(blendRowAvx2);
#endif
#if defined(__SSE2__)
    kernels.push_back(blendRowSse2);
#endif
    kernels.push_back(blendRowScalar);
    return kernels;
}

} // namespace eng
