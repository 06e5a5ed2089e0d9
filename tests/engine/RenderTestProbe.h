#pragma once
// Helpers for the offscreen drawing tests: solid and two-coloured test pictures, drawing a tree
// onto a small target, and colour comparison with a tolerance that reports what it saw.

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace eng {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "rgba(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}
} // namespace eng

namespace probe {

inline const eng::Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255), kGreen(0, 255, 0, 255),
    kBlack(0, 0, 0, 255), kWhite(255, 255, 255, 255);

// A w × h picture: the left half `left`, the right half `right` (one colour when they agree).
inline SDL_Surface* makeSurface(int w, int h, const eng::Color4B& left, const eng::Color4B& right) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, left.a));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, right.a));
    return s;
}

inline eng::Ptr<eng::Texture2D> makeTexture(int w, int h, const eng::Color4B& left, const eng::Color4B& right) {
    return eng::Texture2D::createWithSurface(makeSurface(w, h, left, right), "<test>");
}

inline eng::Ptr<eng::Texture2D> solidTexture(int w, int h, const eng::Color4B& c) { return makeTexture(w, h, c, c); }

// Writes a picture file (for fixtures that go through the caches).
inline void writePng(const std::string& path, SDL_Surface* surface) {
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
}

// Draws `root` onto a black target where one pixel is one design point.
inline std::unique_ptr<eng::Renderer> draw(eng::Node* root, int width = 200, int height = 200) {
    return eng::renderOffscreen(root, eng::Size(float(width), float(height)), width, height);
}

inline ::testing::AssertionResult near(const eng::Color4B& actual, const eng::Color4B& expected, int tolerance = 3) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "saw " << actual << ", expected " << expected;
    return ::testing::AssertionSuccess();
}

// The pixel under a design point (y up), as the player would see it.
inline eng::Color4B at(const eng::Renderer& renderer, float x, float y) {
    return renderer.readPixelAtDesign(eng::Vec2(x, y));
}

} // namespace probe
