#pragma once
// Signal: a mono buffer of float samples in [-1, 1] at a fixed rate, and the few whole-buffer
// operations the recipes need.

#include <cstddef>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 22050;

struct Signal {
    std::vector<float> samples;

    // A silent signal of the given length in seconds.
    static Signal silence(double seconds);

    double seconds() const { return double(samples.size()) / kSampleRate; }

    // Adds `other` starting at `atSeconds`, growing this signal if needed.
    void mix(const Signal& other, double atSeconds, float gain = 1.0f);
    // Like mix, but samples past the end wrap to the start (keeps a loop seamless).
    void mixWrapped(const Signal& other, double atSeconds, float gain = 1.0f);
    // Scales so that the loudest sample reaches `peak`; a silent signal stays silent.
    void normalize(float peak);
    // Short linear ramps at both ends so a sound never starts or stops with a click.
    void fadeEdges(double inSeconds, double outSeconds);
};

inline std::size_t framesFor(double seconds) {
    return seconds <= 0 ? 0 : std::size_t(seconds * kSampleRate + 0.5);
}

} // namespace soundgen
