/*
 * Paints textures pixel by pixel into SDL surfaces, so no image files are needed. Both makers
 * blend their colours with the same clamped mix and return an empty pointer if the surface cannot
 * be created.
 */
#include "app/DemoArt.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace demo {

namespace {

// The difference is taken as int, so it may be negative: from 200 to 100 at 0.25 gives 175. The
// clamp keeps the result between a and b for any t.
uint8_t mix(uint8_t a, uint8_t b, float t) { return uint8_t(std::lround(a + (b - a) * std::clamp(t, 0.f, 1.f))); }

eng::Color3B mix(const eng::Color3B& a, const eng::Color3B& b, float t) {
    return eng::Color3B{mix(a.r, b.r, t), mix(a.g, b.g, t), mix(a.b, b.b, t)};
}

} // namespace

eng::Color3B bubbleColor(int index) {
    static const eng::Color3B kColors[5] = {
        {0xFF, 0x6F, 0xB5}, {0xF0, 0x3A, 0x3A}, {0x3C, 0xCB, 0x5A}, {0xFF, 0xD2, 0x3F}, {0x9B, 0x5D, 0xE5}};
    // In C++ the remainder of a negative number is negative, so 5 is added before the second
    // remainder: -1 gives 4, the last colour.
    return kColors[((index % 5) + 5) % 5];
}

eng::Ptr<eng::Texture2D> makeBubbleTexture(const eng::Color3B& color, int diameter) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, diameter, diameter, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    const float r = diameter / 2.f;
    const eng::Color3B dark = mix(color, eng::Color3B::BLACK, 0.35f);
    const eng::Color3B light = mix(color, eng::Color3B::WHITE, 0.45f);
    for (int y = 0; y < diameter; ++y) {
        // Rows are found by pitch, in bytes, because a surface may pad its rows beyond the visible
        // pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < diameter; ++x) {
            // Measures from the pixel's centre in units of the radius, so d is 1 at the rim for
            // any diameter.
            float dx = (x + 0.5f - r) / r, dy = (y + 0.5f - r) / r;
            float d = std::sqrt(dx * dx + dy * dy);
            // Soft one-pixel edge.
            float coverage = std::clamp((1 - d) * r, 0.f, 1.f);
            // Lit from the top-left: lighter there, darker towards the rim.
            float lit = std::sqrt((dx + 0.35f) * (dx + 0.35f) + (dy + 0.35f) * (dy + 0.35f)) / 1.35f;
            // The light tone sits where lit is 0, the plain colour at 0.5 and the dark tone at 1
            // and beyond.
            eng::Color3B c = lit < 0.5f ? mix(light, color, lit * 2) : mix(color, dark, (lit - 0.5f) * 2);
            // Darkens the outer tenth of the radius further: at d = 0.95 the colour is halfway to
            // the dark tone.
            if (d > 0.9f) c = mix(c, dark, (d - 0.9f) * 10);
            // The white gloss spot.
            float gx = (dx + 0.38f) / 0.26f, gy = (dy + 0.45f) / 0.17f;
            float gloss = std::clamp(1 - (gx * gx + gy * gy), 0.f, 1.f);
            c = mix(c, eng::Color3B::WHITE, gloss * 0.85f);
            row[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, uint8_t(std::lround(coverage * 255)));
        }
    }
    return eng::Texture2D::createWithSurface(s, "<demo bubble>");
}

eng::Ptr<eng::Texture2D> makeGradientTexture(const eng::Color3B& top, const eng::Color3B& bottom, int width,
                                             int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    for (int y = 0; y < height; ++y) {
        // The last row reaches exactly the bottom colour; a single row takes the top colour, which
        // avoids dividing by zero.
        eng::Color3B c = mix(top, bottom, height > 1 ? float(y) / float(height - 1) : 0.f);
        auto* row = reinterpret_cast<Uint32*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        std::fill(row, row + width, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
    }
    return eng::Texture2D::createWithSurface(s, "<demo gradient>");
}

} // namespace demo
