#include "engine/render/TintedBlend.h"

#include "engine/render/PickedRow.h"
#include "engine/render/PixelBlend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BUBBLE_HAVE_AVX2_TINT 1
#endif

namespace eng {

namespace {

// SDL's formulas. A copy: each channel is modulated (c·m / 255), the colour then weighted by
// the alpha (c·a / 255); a blend adds d·(255 − a) / 255 of the target to every channel, an
// additive copy adds the target's colour (saturating) and keeps its alpha. A fill weights its
// colour the same way and blends like a copy.
inline unsigned div255(unsigned v) { return v / 255; }

inline uint32_t tintPixel(uint32_t s, uint32_t d, const Tint& t) {
    unsigned sa = div255((s >> 24) * t.opacity);
    if (sa == 0) return d;
    unsigned sr = div255(div255(((s >> 16) & 0xff) * t.r) * sa);
    unsigned sg = div255(div255(((s >> 8) & 0xff) * t.g) * sa);
    unsigned sb = div255(div255((s & 0xff) * t.b) * sa);
    unsigned dr = (d >> 16) & 0xff, dg = (d >> 8) & 0xff, db = d & 0xff, da = d >> 24;
    if (t.additive) {
        dr = std::min(255u, sr + dr);
        dg = std::min(255u, sg + dg);
        db = std::min(255u, sb + db);
    } else {
        const unsigned keep = 255 - sa;
        dr = sr + div255(keep * dr);
        dg = sg + div255(keep * dg);
        db = sb + div255(keep * db);
        da = sa + div255(keep * da);
    }
    return da << 24 | dr << 16 | dg << 8 | db;
}

void blendRowScalar(const uint32_t* src, uint32_t* dst, int width, const Tint& tint) {
    for (int x = 0; x < width; ++x) dst[x] = tintPixel(src[x], dst[x], tint);
}

// `argb` is the fill colour as given (not weighted).
void fillRowScalar(uint32_t* dst, int width, uint32_t argb) {
    const unsigned a = argb >> 24, keep = 255 - a;
    const unsigned r = div255(((argb >> 16) & 0xff) * a), g = div255(((argb >> 8) & 0xff) * a),
                   b = div255((argb & 0xff) * a);
    for (int x = 0; x < width; ++x) {
        const uint32_t d = dst[x];
        dst[x] = (div255(keep * (d >> 24)) + a) << 24 | (div255(keep * ((d >> 16) & 0xff)) + r) << 16 |
                 (div255(keep * ((d >> 8) & 0xff)) + g) << 8 | (div255(keep * (d & 0xff)) + b);
    }
}

#if defined(__SSE2__)
// v / 255 rounded down, exact for every product of two bytes.
inline __m128i div255x8(__m128i v) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(v, _mm_set1_epi16(1)), _mm_srli_epi16(v, 8)), 8);
}

inline __m128i broadcastAlpha(__m128i v) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels in 16-bit lanes (b, g, r, a each): modulated, then the colour weighted by the alpha.
inline __m128i tintHalf(__m128i s16, __m128i modulation) {
    const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    s16 = div255x8(_mm_mullo_epi16(s16, modulation));
    const __m128i weight = _mm_or_si128(_mm_and_si128(broadcastAlpha(s16), colourLanes), alphaLanes);
    return div255x8(_mm_mullo_epi16(s16, weight));
}

inline __m128i keepOfTarget(__m128i weighted16, __m128i d16) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), broadcastAlpha(weighted16));
    return _mm_add_epi16(weighted16, div255x8(_mm_mullo_epi16(d16, keep)));
}

void blendRowSse2(const uint32_t* src, uint32_t* dst, int width, const Tint& tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(int(0xff000000u));
    const __m128i modulation = _mm_set_epi16(short(tint.opacity), short(tint.r), short(tint.g), short(tint.b),
                                             short(tint.opacity), short(tint.r), short(tint.g), short(tint.b));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xffff) continue;
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i low = tintHalf(_mm_unpacklo_epi8(s, zero), modulation);
        const __m128i high = tintHalf(_mm_unpackhi_epi8(s, zero), modulation);
        __m128i result;
        if (tint.additive) {
            const __m128i added = _mm_adds_epu8(_mm_packus_epi16(low, high), d);
            result = _mm_or_si128(_mm_andnot_si128(alphaMask, added), _mm_and_si128(alphaMask, d));
        } else {
            result = _mm_packus_epi16(keepOfTarget(low, _mm_unpacklo_epi8(d, zero)),
                                      keepOfTarget(high, _mm_unpackhi_epi8(d, zero)));
        }
        _mm_storeu_si128(out, result);
    }
    blendRowScalar(src + x, dst + x, width - x, tint);
}

void fillRowSse2(uint32_t* dst, int width, uint32_t argb) {
    const __m128i zero = _mm_setzero_si128();
    const unsigned a = argb >> 24;
    const short r = short(div255(((argb >> 16) & 0xff) * a)), g = short(div255(((argb >> 8) & 0xff) * a)),
                b = short(div255((argb & 0xff) * a));
    const __m128i colour = _mm_set_epi16(short(a), r, g, b, short(a), r, g, b);
    const __m128i keep = _mm_set1_epi16(short(255 - a));
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        __m128i* out = reinterpret_cast<__m128i*>(dst + x);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i low = _mm_add_epi16(colour, div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep)));
        const __m128i high = _mm_add_epi16(colour, div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep)));
        _mm_storeu_si128(out, _mm_packus_epi16(low, high));
    }
    fillRowScalar(dst + x, width - x, argb);
}
#endif

#if defined(BUBBLE_HAVE_AVX2_TINT)
// The tinted copy eight pixels at a time, for machines that have AVX2 (checked at run time); the
// fill, bound by memory, measured no faster so.
// Unpacking, shuffling and packing all work within each 128-bit half, so the lanes line up as
// in the SSE2 kernels.
#define BUBBLE_AVX2 __attribute__((target("avx2")))
BUBBLE_AVX2 inline __m256i div255x16(__m256i v) {
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(v, _mm256_set1_epi16(1)), _mm256_srli_epi16(v, 8)), 8);
}

BUBBLE_AVX2 inline __m256i broadcastAlpha16(__m256i v) {
    return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(v, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

BUBBLE_AVX2 inline __m256i tintHalf16(__m256i s16, __m256i modulation) {
    const __m256i colourLanes = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
    const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    s16 = div255x16(_mm256_mullo_epi16(s16, modulation));
    const __m256i weight = _mm256_or_si256(_mm256_and_si256(broadcastAlpha16(s16), colourLanes), alphaLanes);
    return div255x16(_mm256_mullo_epi16(s16, weight));
}

BUBBLE_AVX2 inline __m256i keepOfTarget16(__m256i weighted16, __m256i d16) {
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), broadcastAlpha16(weighted16));
    return _mm256_add_epi16(weighted16, div255x16(_mm256_mullo_epi16(d16, keep)));
}

BUBBLE_AVX2 void blendRowAvx2(const uint32_t* src, uint32_t* dst, int width, const Tint& tint) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(int(0xff000000u));
    const short r = short(tint.r), g = short(tint.g), b = short(tint.b), a = short(tint.opacity);
    const __m256i modulation = _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + x));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alphaMask), zero)) == -1) continue;
        __m256i* out = reinterpret_cast<__m256i*>(dst + x);
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i low = tintHalf16(_mm256_unpacklo_epi8(s, zero), modulation);
        const __m256i high = tintHalf16(_mm256_unpackhi_epi8(s, zero), modulation);
        __m256i result;
        if (tint.additive) {
            const __m256i added = _mm256_adds_epu8(_mm256_packus_epi16(low, high), d);
            result = _mm256_blendv_epi8(added, d, alphaMask);
        } else {
            result = _mm256_packus_epi16(keepOfTarget16(low, _mm256_unpacklo_epi8(d, zero)),
                                         keepOfTarget16(high, _mm256_unpackhi_epi8(d, zero)));
        }
        _mm256_storeu_si256(out, result);
    }
    // The last few pixels through a padded copy: short rows (a turned particle's) are common.
    if (x < width) {
        uint32_t s[8] = {}, d[8] = {};
        std::copy(src + x, src + width, s);
        std::copy(dst + x, dst + width, d);
        blendRowAvx2(s, d, 8, tint);
        std::copy(d, d + (width - x), dst + x);
    }
}

#undef BUBBLE_AVX2
#endif

// `box` cut to the clip; false when nothing is left.
bool clipBox(int& x, int& y, int& w, int& h, const SDL_Rect& clip) {
    const int x1 = std::min(x + w, clip.x + clip.w), y1 = std::min(y + h, clip.y + clip.h);
    x = std::max(x, clip.x);
    y = std::max(y, clip.y);
    w = x1 - x;
    h = y1 - y;
    return w > 0 && h > 0;
}

uint32_t* rowOf(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s.pixels) + size_t(y) * size_t(s.pitch)) + x;
}

// Along a row, a source coordinate is perX · (x + 0.5 − left) + atRow; only the pixels where it
// lies in [0, size) can land on the picture. [from, to) is cut to them with pixels to spare on
// each side (`step` is 1 / perX, rounded), so the test of each pixel still decides alone.
void narrowToPicture(float perX, float step, float atRow, int size, float left, int& from, int& to) {
    if (!(std::fabs(perX) >= 1e-6f)) return;
    constexpr float kFar = 1e8f; // beyond any target; keeps the conversion to int defined
    const float a = std::clamp((0 - atRow) * step + left, -kFar, kFar);
    const float b = std::clamp((float(size) - atRow) * step + left, -kFar, kFar);
    const int lo = int(std::min(a, b)) - 3, hi = int(std::max(a, b)) + 3;
    from = std::max(from, std::min(lo, to));
    to = std::min(to, std::max(hi, from));
}

} // namespace

std::vector<TintKernels> tintKernelsHere() {
    std::vector<TintKernels> kernels;
#if defined(BUBBLE_HAVE_AVX2_TINT)
    if (__builtin_cpu_supports("avx2")) kernels.push_back(TintKernels{blendRowAvx2, fillRowSse2});
#endif
#if defined(__SSE2__)
    kernels.push_back(TintKernels{blendRowSse2, fillRowSse2});
#endif
    kernels.push_back(TintKernels{blendRowScalar, fillRowScalar});
    return kernels;
}

bool blendTinted(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst, int dstX, int dstY,
                 const SDL_Rect& clip, const Tint& tint) {
    if (src.format->format != SDL_PIXELFORMAT_ARGB8888 || dst.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    CopySpan span;
    if (!placeCopy(src, srcRect, dstX, dstY, clip, span) || tint.opacity == 0) return true;
    static const TintKernels kernels = tintKernelsHere().front();
    auto& from = const_cast<SDL_Surface&>(src);
    for (int row = 0; row < span.height; ++row)
        kernels.blendRow(rowOf(from, span.srcX, span.srcY + row), rowOf(dst, span.dstX, span.dstY + row), span.width,
                         tint);
    return true;
}

bool blendMapped(const SDL_Surface& src, const SDL_Rect& srcRect, SDL_Surface& dst, Point2 topLeft, Point2 topRight,
                 Point2 bottomLeft, const SDL_Rect& clip, const Tint& tint) {
    if (src.format->format != SDL_PIXELFORMAT_ARGB8888 || dst.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    SDL_Rect inside = srcRect;
    const SDL_Rect whole{0, 0, src.w, src.h};
    if (!SDL_IntersectRect(&srcRect, &whole, &inside) || !SDL_RectEquals(&inside, &srcRect)) return false;
    // Target = topLeft + u·across + v·down for source offsets (u, v); inverted once.
    const float ax = (topRight.x - topLeft.x) / float(srcRect.w), ay = (topRight.y - topLeft.y) / float(srcRect.w);
    const float dx = (bottomLeft.x - topLeft.x) / float(srcRect.h), dy = (bottomLeft.y - topLeft.y) / float(srcRect.h);
    const float det = ax * dy - ay * dx;
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float ux = dy / det, uy = -dx / det, vx = -ay / det, vy = ax / det; // (u, v) per target step
    const float bottomRightX = topRight.x + bottomLeft.x - topLeft.x, bottomRightY = topRight.y + bottomLeft.y - topLeft.y;
    const float minX = std::min({topLeft.x, topRight.x, bottomLeft.x, bottomRightX});
    const float maxX = std::max({topLeft.x, topRight.x, bottomLeft.x, bottomRightX});
    const float minY = std::min({topLeft.y, topRight.y, bottomLeft.y, bottomRightY});
    const float maxY = std::max({topLeft.y, topRight.y, bottomLeft.y, bottomRightY});
    const int x0 = std::max(clip.x, int(std::floor(minX))), x1 = std::min(clip.x + clip.w, int(std::ceil(maxX)));
    const int y0 = std::max(clip.y, int(std::floor(minY))), y1 = std::min(clip.y + clip.h, int(std::ceil(maxY)));
    if (tint.opacity == 0 || x0 >= x1 || y0 >= y1) return true;
    auto& from = const_cast<SDL_Surface&>(src);
    static const TintKernels kernels = tintKernelsHere().front();
    static const PickRow pickRow = pickRowsHere().front();
    // Each row's source pixels are picked into a row of their own (transparent where the picture
    // is not), which the tinted copy's kernel then blends in one go.
    static thread_local std::vector<uint32_t> picked;
    picked.resize(size_t(x1 - x0));
    RowPick pick;
    pick.uPerX = ux;
    pick.vPerX = vx;
    pick.left = topLeft.x;
    pick.width = srcRect.w;
    pick.height = srcRect.h;
    pick.pixels = rowOf(from, srcRect.x, srcRect.y);
    pick.stride = src.pitch / 4;
    const float uStep = 1 / ux, vStep = 1 / vx;
    for (int y = y0; y < y1; ++y) {
        // Each pixel from its own centre, so a part drawn alone gets the pixels a whole drawing does.
        const float py = float(y) + 0.5f - topLeft.y;
        pick.uAtRow = uy * py;
        pick.vAtRow = vy * py;
        int first = x0, end = x1;
        narrowToPicture(ux, uStep, pick.uAtRow, srcRect.w, topLeft.x, first, end);
        narrowToPicture(vx, vStep, pick.vAtRow, srcRect.h, topLeft.x, first, end);
        if (first < end && pickRow(pick, first, end - first, picked.data()))
            kernels.blendRow(picked.data(), rowOf(dst, first, y), end - first, tint);
    }
    return true;
}

bool fillBlended(SDL_Surface& dst, const SDL_Rect& box, const SDL_Rect& clip, uint8_t r, uint8_t g, uint8_t b,
                 uint8_t a) {
    if (dst.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    int x = box.x, y = box.y, w = box.w, h = box.h;
    if (!clipBox(x, y, w, h, clip)) return true;
    const uint32_t argb = uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    if (a == 255) return fillSolid(dst, box, clip, argb);
    static const TintKernels kernels = tintKernelsHere().front();
    for (int row = 0; row < h; ++row) kernels.fillRow(rowOf(dst, x, y + row), w, argb);
    return true;
}

bool fillSolid(SDL_Surface& dst, const SDL_Rect& box, const SDL_Rect& clip, uint32_t argb) {
    if (dst.format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    int x = box.x, y = box.y, w = box.w, h = box.h;
    if (!clipBox(x, y, w, h, clip)) return true;
    for (int row = 0; row < h; ++row) std::fill_n(rowOf(dst, x, y + row), w, argb);
    return true;
}

} // namespace eng
