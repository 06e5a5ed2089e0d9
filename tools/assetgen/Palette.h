#pragma once
// The one palette every picture draws from.

#include <cstdint>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(uint32_t v) {
    return Rgb{((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
inline Rgb lighten(Rgb c, double t) { return mix(c, hex(0xFFFFFF), t); }
inline Rgb darken(Rgb c, double t) { return mix(c, hex(0x000000), t); }

namespace pal {
constexpr Rgb skyTop = hex(0x7EC8F2);
constexpr Rgb skyBottom = hex(0xDFF4FF);
constexpr Rgb cloud = hex(0xFFFFFF);
constexpr Rgb foliage = hex(0x3FAE5A);
constexpr Rgb foliageDark = hex(0x2E8B47);
constexpr Rgb wood = hex(0x8B5A2B);
constexpr Rgb woodGrain = hex(0xB07A45);
constexpr Rgb cream = hex(0xFFF4DC);
constexpr Rgb red = hex(0xE94B3C);
constexpr Rgb blue = hex(0x3A8DDE);
constexpr Rgb brown = hex(0x5C3317);
constexpr Rgb white = hex(0xFFFFFF);
constexpr Rgb black = hex(0x000000);
constexpr Rgb gold = hex(0xFFC93C);
constexpr Rgb grey = hex(0x9AA3AD);
constexpr Rgb pink = hex(0xFF6FB5);
constexpr Rgb bubbleRed = hex(0xF03A3A);
constexpr Rgb green = hex(0x3CCB5A);
constexpr Rgb yellow = hex(0xFFD23F);
constexpr Rgb purple = hex(0x9B5DE5);
constexpr Rgb electric = hex(0x2FA8FF);
constexpr Rgb steel = hex(0x8C99A6);
constexpr Rgb ice = hex(0xBDEBFF);
constexpr Rgb orange = hex(0xFF9A2E);
constexpr Rgb magenta = hex(0xD04AF0);
} // namespace pal

// A palette colour by manifest name ("pink", "red", ...) or "#RRGGBB"; fallback when unknown.
Rgb colourByName(const std::string& name, Rgb fallback);

// The colour of a plain bubble by its 1-based colour number (1 pink ... 5 purple).
Rgb bubbleColour(int colour);

} // namespace assetgen
