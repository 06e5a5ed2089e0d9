/*
 * Turns colour names, hex strings and bubble numbers into colours; both lookups end in a fallback,
 * so neither reports an error.
 */
#include "Palette.h"

#include <cstdlib>
#include <map>

namespace assetgen {

// Linear in each channel: t of 0 gives a and 1 gives b. t is not clamped, so values outside 0 to 1
// overshoot.
Rgb mix(Rgb a, Rgb b, double t) {
    return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb colourByName(const std::string& name, Rgb fallback) {
    // Built once, on the first call; the lookup is case sensitive.
    static const std::map<std::string, Rgb> named = {
        {"sky", pal::skyTop},      {"cloud", pal::cloud},     {"foliage", pal::foliage},
        {"leaf", pal::foliageDark}, {"wood", pal::wood},       {"grain", pal::woodGrain},
        {"cream", pal::cream},     {"red", pal::red},         {"blue", pal::blue},
        {"brown", pal::brown},     {"white", pal::white},     {"black", pal::black},
        {"gold", pal::gold},       {"grey", pal::grey},       {"pink", pal::pink},
        {"bubblered", pal::bubbleRed}, {"green", pal::green}, {"yellow", pal::yellow},
        {"purple", pal::purple},   {"electric", pal::electric}, {"steel", pal::steel},
        {"ice", pal::ice},         {"orange", pal::orange},   {"magenta", pal::magenta},
    };
    auto it = named.find(name);
    if (it != named.end()) return it->second;
    if (name.size() == 7 && name[0] == '#') {
        char* end = nullptr;
        unsigned long v = std::strtoul(name.c_str() + 1, &end, 16);
        // end must sit on the terminator, or part of the text was left unread: "#12345G" stops at
        // the G and takes the fallback.
        if (end && *end == '\0') return hex(uint32_t(v));
    }
    return fallback;
}

// Numbers outside 1 to 9 get light grey.
Rgb bubbleColour(int colour) {
    switch (colour) {
    case 1: return pal::pink;
    case 2: return pal::bubbleRed;
    case 3: return pal::green;
    case 4: return pal::yellow;
    case 5: return pal::purple;
    case 6: return pal::orange;
    case 7: return hex(0x2EC4C4);
    case 8: return hex(0x4D6BFF);
    case 9: return hex(0x8D6E63);
    default: return hex(0xE0E0E0);
    }
}

} // namespace assetgen
