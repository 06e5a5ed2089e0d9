#pragma once
// Timbres: partial sets that give tones their character. Brightness is kept moderate on
// purpose: these play on phone speakers, over and over.

#include "tools/soundgen/Voice.h"

#include <vector>

namespace soundgen::timbre {

// Glockenspiel-like chime: slightly stretched overtones that die before the fundamental.
inline std::vector<Partial> bell() {
    return {{1.0, 1.0, 1.0}, {2.0, 0.45, 1.7}, {3.01, 0.22, 2.5}, {4.17, 0.12, 3.5}, {5.43, 0.05, 5.0}};
}

// Wooden bar: the 1:4:10 overtones of a marimba, the upper ones very short.
inline std::vector<Partial> marimba() {
    return {{1.0, 1.0, 1.0}, {3.93, 0.22, 4.0}, {9.2, 0.06, 9.0}};
}

// Round, ocarina-like lead.
inline std::vector<Partial> flute() {
    return {{1.0, 1.0, 1.0}, {2.0, 0.22, 1.0}, {3.0, 0.08, 1.0}};
}

// Odd harmonics falling off as 1/k^2: a softened square, friendly for a chiptune lead.
inline std::vector<Partial> softSquare(int harmonics = 9) {
    std::vector<Partial> p;
    for (int k = 1; k <= harmonics; k += 2) p.push_back({double(k), 1.0 / (double(k) * k) * 1.6, 1.0 + 0.15 * k});
    p.front().amp = 1.0;
    return p;
}

// All harmonics falling off as 1/k: a band-limited saw, the edge of the zap.
inline std::vector<Partial> saw(int harmonics = 8) {
    std::vector<Partial> p;
    for (int k = 1; k <= harmonics; ++k) p.push_back({double(k), 1.0 / k, 1.0});
    return p;
}

// Warm round bass: fundamental plus a touch of second and third.
inline std::vector<Partial> bass() {
    return {{1.0, 1.0, 1.0}, {2.0, 0.35, 1.5}, {3.0, 0.12, 2.0}};
}

} // namespace soundgen::timbre
