/*
 * Synthesises the raw sound sources one sample at a time. Both render overloads allocate length
 * plus release, so the tail has room, and shape every sample with Envelope::level. A tone sums
 * sines driven by one running phase; noise sends held random values through a low-pass and an
 * optional high-pass. All state is local to a call, so equal inputs give equal signals.
 */
#include "tools/soundgen/Voice.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Partials above this are dropped rather than folded back as harsh aliases.
constexpr double kHighestPartialHz = 0.45 * kSampleRate;

// Gives the share of the gap to the input that a one-pole filter closes per sample: about 0.248 at
// 1000 Hz. The 1 Hz floor keeps it above zero.
double onePoleCoefficient(double cutoffHz) {
    return 1.0 - std::exp(-kTwoPi * std::max(cutoffHz, 1.0) / kSampleRate);
}

// Deterministic white noise in [-1, 1]: the same seed gives the same sound on every build.
class Lcg {
public:
    // Zero is replaced by 1, so seeds 0 and 1 give the same sequence.
    explicit Lcg(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat soonest in a generator of this kind.
        return double(state_ >> 8) / double(1u << 24) * 2.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

} // namespace

double midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double Envelope::level(double t, double length) const {
    double v = 1.0;
    if (t < attack) {
        v = t / attack;
    } else if (decay > 0.0) {
        // With sustain 0.5, one decay constant after the attack the level is 0.5 + 0.5 * 0.368 =
        // 0.684.
        v = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    if (t > length) {
        const double u = release > 0.0 ? std::min(1.0, (t - length) / release) : 1.0;
        // The release scales the level reached so far, so a note ending during its attack or decay
        // does not jump. Squaring leaves a quarter of it halfway through.
        v *= (1.0 - u) * (1.0 - u);
    }
    return v;
}

Signal render(const Tone& tone) {
    Signal out = Signal::silence(tone.length + tone.env.release);
    const double glide = tone.glideTime > 0.0 ? tone.glideTime : tone.length;
    // Partials are tested against the higher end of the glide, so one that would cross the limit
    // on the way is left out from the start instead of cutting off mid-sound.
    const double highestFreq = std::max(tone.freq, tone.freqEnd);
    const double decayBase = tone.env.decay > 0.0 ? tone.env.decay : tone.length;
    double phase = 0.0;
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const double t = double(i) / kSampleRate;
        double f = tone.freq;
        // Equal times cover equal musical intervals: a glide from 400 to 100 Hz passes 200 Hz
        // halfway.
        if (tone.freqEnd > 0.0) f *= std::pow(tone.freqEnd / tone.freq, std::min(1.0, t / glide));
        if (tone.vibratoSemitones != 0.0) {
            const double depth = tone.vibratoSemitones * (tone.vibratoFade > 0.0 ? std::exp(-t / tone.vibratoFade) : 1.0);
            f *= std::pow(2.0, depth * std::sin(kTwoPi * tone.vibratoHz * t) / 12.0);
        }
        double v = 0.0;
        for (const Partial& p : tone.partials) {
            if (p.ratio * highestFreq > kHighestPartialHz) continue;
            // This multiplies the envelope's own decay, hence the minus 1: with sustain 0 and
            // fadeFaster 3, the two together fall as exp(-3t / decay).
            const double fade = p.fadeFaster > 1.0 ? std::exp(-t * (p.fadeFaster - 1.0) / decayBase) : 1.0;
            v += p.amp * fade * std::sin(phase * p.ratio);
        }
        out.samples[i] = float(v * tone.env.level(t, tone.length));
        // Summing small steps keeps the wave continuous while the pitch moves. The phase is not
        // wrapped at a full turn, because partials with fractional ratios would jump there.
        phase += kTwoPi * f / kSampleRate;
    }
    return out;
}

Signal render(const Noise& noise) {
    Signal out = Signal::silence(noise.length + noise.env.release);
    Lcg random(noise.seed);
    // A holdHz of 2000 keeps each random value for 11 samples; the minimum of 1 keeps the modulo
    // below valid.
    const std::size_t holdFrames = noise.holdHz > 0.0 ? std::max<std::size_t>(1, framesFor(1.0 / noise.holdHz)) : 1;
    double held = 0.0, low = 0.0, highLow = 0.0;
    const double highCoef = noise.highpass > 0.0 ? onePoleCoefficient(noise.highpass) : 0.0;
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        const double t = double(i) / kSampleRate;
        if (i % holdFrames == 0) held = random.next();
        double cutoff = noise.lowpass;
        if (noise.lowpassEnd > 0.0) cutoff *= std::pow(noise.lowpassEnd / noise.lowpass, std::min(1.0, t / noise.length));
        low += onePoleCoefficient(cutoff) * (held - low);
        double v = low;
        if (highCoef > 0.0) {
            // Tracks the slow part of the signal, and subtracting it leaves the highs.
            highLow += highCoef * (v - highLow);
            v -= highLow;
        }
        out.samples[i] = float(v * noise.env.level(t, noise.length));
    }
    return out;
}

} // namespace soundgen
