/*
 * Samples a picture along one target row by nearest pixel, in a scalar form and, where the build
 * allows it, an AVX2 form. Both map each pixel's centre to (u, v), test that point against the
 * source region, write the source pixel or 0, and return whether any centre landed. pickRowsHere
 * lists the forms this machine can run. Since the forms must give the same pixels, a change to the
 * arithmetic or the edge test of one has to be made in the other.
 */
#include "engine/render/PickedRow.h"

#include <algorithm>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define BUBBLE_HAVE_AVX2_PICK 1
#endif

namespace eng {

namespace {

// With x0 = 10, left = 8, uPerX = 0.5 and uAtRow = 0, the first pixel has px = 2.5 and u = 1.25,
// so it takes column 1.
bool pickRowScalar(const RowPick& p, int x0, int count, uint32_t* out) {
    bool any = false;
    for (int i = 0; i < count; ++i) {
        const float px = float(x0 + i) + 0.5f - p.left;
        const float u = p.uPerX * px + p.uAtRow, v = p.vPerX * px + p.vAtRow;
        // Tested before the conversion to int, which would turn -0.3 into column 0. The negated
        // form also makes a NaN coordinate a miss.
        if (!(u >= 0 && v >= 0 && u < float(p.width) && v < float(p.height))) {
            out[i] = 0;
            continue;
        }
        const int su = std::min(int(u), p.width - 1), sv = std::min(int(v), p.height - 1);
        out[i] = p.pixels[size_t(sv) * size_t(p.stride) + size_t(su)];
        any = true;
    }
    return any;
}

#if defined(BUBBLE_HAVE_AVX2_PICK)
// Eight pixels a step: the same float operations in the same order (no fused ones), and a
// masked gather that leaves the misses transparent.
__attribute__((target("avx2"))) bool pickRowAvx2(const RowPick& p, int x0, int count, uint32_t* out) {
    const __m256 half = _mm256_set1_ps(0.5f), left = _mm256_set1_ps(p.left);
    const __m256 uPerX = _mm256_set1_ps(p.uPerX), vPerX = _mm256_set1_ps(p.vPerX);
    const __m256 uAtRow = _mm256_set1_ps(p.uAtRow), vAtRow = _mm256_set1_ps(p.vAtRow);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 width = _mm256_set1_ps(float(p.width)), height = _mm256_set1_ps(float(p.height));
    const __m256i lastU = _mm256_set1_epi32(p.width - 1), lastV = _mm256_set1_epi32(p.height - 1);
    const __m256i stride = _mm256_set1_epi32(p.stride), steps = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const auto* base = reinterpret_cast<const int*>(p.pixels);
    bool any = false;
    // The last step covers the few pixels left through a padded row, lanes past the end missing.
    uint32_t padded[8];
    for (int i = 0; i < count; i += 8) {
        // With count = 11 the step at i = 8 is the padded one (16 > 11); with count = 8 the single
        // step is a full one and writes straight to out.
        const bool last = i + 8 > count;
        const __m256 x = _mm256_cvtepi32_ps(_mm256_add_epi32(_mm256_set1_epi32(x0 + i), steps));
        const __m256 px = _mm256_sub_ps(_mm256_add_ps(x, half), left);
        const __m256 u = _mm256_add_ps(_mm256_mul_ps(uPerX, px), uAtRow);
        const __m256 v = _mm256_add_ps(_mm256_mul_ps(vPerX, px), vAtRow);
        __m256 inside = _mm256_and_ps(
            _mm256_and_ps(_mm256_cmp_ps(u, zero, _CMP_GE_OQ), _mm256_cmp_ps(v, zero, _CMP_GE_OQ)),
            _mm256_and_ps(_mm256_cmp_ps(u, width, _CMP_LT_OQ), _mm256_cmp_ps(v, height, _CMP_LT_OQ)));
        // With three pixels left, only lanes 0 to 2 pass. The others must not read the source or
        // make the row count as hit.
        if (last)
            inside = _mm256_and_ps(inside, _mm256_castsi256_ps(_mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), steps)));
        __m256i* to = reinterpret_cast<__m256i*>(last ? padded : out + i);
        if (_mm256_movemask_ps(inside) == 0) {
            _mm256_storeu_si256(to, _mm256_setzero_si256());
        } else {
            any = true;
            const __m256i mask = _mm256_castps_si256(inside);
            // Misses may hold any value here; the mask keeps them out of the index.
            const __m256i su = _mm256_and_si256(_mm256_min_epi32(_mm256_cvttps_epi32(u), lastU), mask);
            const __m256i sv = _mm256_and_si256(_mm256_min_epi32(_mm256_cvttps_epi32(v), lastV), mask);
            const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(sv, stride), su);
            // Lanes outside the mask are not read from memory and keep the zero given as the first
            // argument. The scale of 4 is the bytes in a pixel.
            _mm256_storeu_si256(to, _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), base, index, mask, 4));
        }
        // Copies just the real pixels, so nothing is written past out + count.
        if (last) std::copy(padded, padded + (count - i), out + i);
    }
    return any;
}
#endif

} // namespace

std::vector<PickRow> pickRowsHere() {
    std::vector<PickRow> kernels;
#if defined(BUBBLE_HAVE_AVX2_PICK)
    // The macro says that the AVX2 code was built; whether this processor can run it is known only
    // at run time.
    if (__builtin_cpu_supports("avx2")) kernels.push_back(pickRowAvx2);
#endif
    kernels.push_back(pickRowScalar);
    return kernels;
}

} // namespace eng
