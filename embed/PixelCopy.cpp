#include "embed/PixelCopy.h"

#include <SDL.h>

#include <algorithm>

namespace pixelcopy {

void copyRect(const SDL_Surface& canvas, int x, int y, int w, int h, uint8_t* out, int stride) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(canvas.w, x + w), y1 = std::min(canvas.h, y + h);
    for (int row = y0; row < y1; ++row) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(canvas.pixels) +
                                                            size_t(row) * size_t(canvas.pitch)) + x0;
        uint8_t* dst = out + size_t(row) * size_t(stride) + size_t(x0) * 4;
        for (int col = x0; col < x1; ++col, ++src, dst += 4) {
            const uint32_t argb = *src;
            dst[0] = uint8_t(argb >> 16);
            dst[1] = uint8_t(argb >> 8);
            dst[2] = uint8_t(argb);
            dst[3] = 0xff; // the game is opaque; a host may show the buffer as it is
        }
    }
}

} // namespace pixelcopy
