/*
 * Sample arithmetic on a mono float buffer. Times in seconds become frame counts through
 * framesFor, which turns zero and negative times into 0. Mixing either lengthens the buffer to fit
 * or folds the excess back into its present length, so a loop needs its full length before
 * anything is added.
 */
#include "tools/soundgen/Signal.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Signal Signal::silence(double seconds) {
    Signal s;
    s.samples.assign(framesFor(seconds), 0.0f);
    return s;
}

void Signal::mix(const Signal& other, double atSeconds, float gain) {
    const std::size_t start = framesFor(atSeconds);
    if (samples.size() < start + other.samples.size()) samples.resize(start + other.samples.size(), 0.0f);
    for (std::size_t i = 0; i < other.samples.size(); ++i) samples[start + i] += gain * other.samples[i];
}

void Signal::mixWrapped(const Signal& other, double atSeconds, float gain) {
    if (samples.empty()) return;
    const std::size_t n = samples.size();
    // The start wraps too, so a time past the end is valid. With n = 100, start 95 and 10 samples,
    // the last five land on 0 to 4.
    const std::size_t start = framesFor(atSeconds) % n;
    for (std::size_t i = 0; i < other.samples.size(); ++i) samples[(start + i) % n] += gain * other.samples[i];
}

void Signal::normalize(float peak) {
    float loudest = 0.0f;
    for (float v : samples) loudest = std::max(loudest, std::fabs(v));
    // Avoids dividing by zero below.
    if (loudest <= 0.0f) return;
    const float k = peak / loudest;
    for (float& v : samples) v *= k;
}

void Signal::fadeEdges(double inSeconds, double outSeconds) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(n, framesFor(inSeconds));
    const std::size_t out = std::min(n, framesFor(outSeconds));
    for (std::size_t i = 0; i < in; ++i) samples[i] *= float(i) / float(in);
    // Counts back from the end, so the very last sample is multiplied by 0.
    for (std::size_t i = 0; i < out; ++i) samples[n - 1 - i] *= float(i) / float(out);
}

} // namespace soundgen
