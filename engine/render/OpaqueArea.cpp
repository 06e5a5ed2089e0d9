#include "engine/render/OpaqueArea.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

PixelBox opaqueArea(const SDL_Surface& picture) {
    PixelBox best;
    if (picture.format->format != SDL_PIXELFORMAT_ARGB8888 || picture.w <= 0 || picture.h <= 0) return best;
    // Row by row, each column's run of opaque pixels ending there; the largest rectangle under
    // that skyline comes from a stack of rising runs.
    const int width = picture.w;
    std::vector<int> run(size_t(width) + 1, 0), rising;
    rising.reserve(size_t(width) + 1);
    for (int y = 0; y < picture.h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture.pixels) + y * picture.pitch);
        for (int x = 0; x < width; ++x) run[size_t(x)] = (row[x] >> 24) == 255 ? run[size_t(x)] + 1 : 0;
        rising.clear();
        for (int x = 0; x <= width; ++x) { // run[width] stays 0 and empties the stack
            while (!rising.empty() && run[size_t(rising.back())] >= run[size_t(x)]) {
                const int height = run[size_t(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                if (long(height) * (x - left) > long(best.w) * best.h) best = PixelBox{left, y - height + 1, x - left, height};
            }
            rising.push_back(x);
        }
    }
    return best;
}

} // namespace eng
