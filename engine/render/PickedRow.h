#pragma once
// A turned or scaled copy's source pixels along one target row: each target pixel takes the
// source pixel under its centre (nearest), or transparent black where its centre misses the
// picture. The tinted copy's kernel then blends the row in one go.

#include <cstdint>
#include <vector>

namespace eng {

struct RowPick {
    // Source (u, v) = (uPerX · px + uAtRow, vPerX · px + vAtRow), px = x + 0.5 − left.
    float uPerX = 0, vPerX = 0, uAtRow = 0, vAtRow = 0, left = 0;
    int width = 0, height = 0;         // the source region
    const uint32_t* pixels = nullptr;  // its top-left pixel
    int stride = 0;                    // pixels from one source row to the next
};

// Fills out[0, count) for target pixels x0 … x0 + count − 1; false when none lands on the picture.
using PickRow = bool (*)(const RowPick& pick, int x0, int count, uint32_t* out);
// The first is what this machine runs fastest, the last plain scalar code; all give the same.
std::vector<PickRow> pickRowsHere();

} // namespace eng
