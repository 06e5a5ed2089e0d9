/*
 * Gives painters repeatable random numbers, a name hash and argument lookups with fallbacks.
 */
#include "Paint.h"

#include <cstdlib>

namespace assetgen {

// A zero state would yield zero forever; the constructor replaces a zero seed.
uint32_t Rng::next() {
    // xorshift32
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// The top 24 bits over 2^24 stay below 1.
double Rng::unit() { return (next() >> 8) / double(1u << 24); }

double Rng::range(double lo, double hi) { return lo + (hi - lo) * unit(); }

uint32_t hashName(const std::string& text) {
    uint32_t h = 2166136261u;   // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

const std::string& Paint::arg(size_t i) const {
    static const std::string empty;
    return i < args.size() ? args[i] : empty;
}

double Paint::num(size_t i, double fallback) const {
    if (i >= args.size()) return fallback;
    char* end = nullptr;
    double v = std::strtod(args[i].c_str(), &end);
    // Trailing characters reject the number, so "3x" gives fallback.
    return end && *end == '\0' ? v : fallback;
}

} // namespace assetgen
