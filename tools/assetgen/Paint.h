#pragma once
// What a painter gets: the canvas size, its manifest arguments and, for numbered
// sequences, which frame of how many it draws.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Small deterministic generator, so every build draws the same bytes.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t next();
    double unit();                        // [0, 1)
    double range(double lo, double hi);   // [lo, hi)
private:
    uint32_t state_;
};

uint32_t hashName(const std::string& text);

struct Paint {
    int w = 0;
    int h = 0;
    int index = 0;      // frame number within a sequence
    int count = 1;      // frames in the sequence
    std::string name;   // the frame or file name being drawn
    std::vector<std::string> args;

    const std::string& arg(size_t i) const;   // empty when absent
    double num(size_t i, double fallback) const;
    // 0 at the first frame, approaching 1 at the last; a looped sequence never repeats a pose.
    double phase() const { return count > 0 ? double(index) / count : 0.0; }
    // 0 at the first frame, exactly 1 at the last.
    double progress() const { return count > 1 ? double(index) / (count - 1) : 1.0; }
};

} // namespace assetgen
