#include "embed/PixelCopy.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace pixelcopy {

void copyRect(const SDL_Surface& canvas, int x, int y, int w, int h, uint8_t* out, int stride, bool bgra) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(canvas.w, x + w), y1 = std::min(canvas.h, y + h);
    if (x1 <= x0) return;
    if (bgra) {
        // The canvas is drawn over an opaque clear and stays opaque: its words are the pixels.
        for (int row = y0; row < y1; ++row)
            std::memcpy(out + size_t(row) * size_t(stride) + size_t(x0) * 4,
                        static_cast<const uint8_t*>(canvas.pixels) + size_t(row) * size_t(canvas.pitch) + size_t(x0) * 4,
                        size_t(x1 - x0) * 4);
        return;
    }
    // R and B swap places within each word; the loop is plain enough to vectorise.
    for (int row = y0; row < y1; ++row) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(canvas.pixels) +
                                                            size_t(row) * size_t(canvas.pitch)) + x0;
        uint8_t* dst = out + size_t(row) * size_t(stride) + size_t(x0) * 4;
        for (int col = 0; col < x1 - x0; ++col) {
            const uint32_t argb = src[col];
            // The game is opaque; a host may show the buffer as it is.
            const uint32_t rgba = 0xff000000u | (argb & 0x0000ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
            std::memcpy(dst + size_t(col) * 4, &rgba, 4);
        }
    }
}

} // namespace pixelcopy
