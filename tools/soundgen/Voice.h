#pragma once
// Voice: the two sound sources every recipe is built from. A Tone is a sum of sine partials
// sharing one pitch curve (glide, vibrato) and one envelope; Noise is seeded filtered noise.
// Both render to a fresh Signal of length + release seconds.

#include "tools/soundgen/Signal.h"

#include <cstdint>
#include <vector>

namespace soundgen {

struct Envelope {
    double attack = 0.004;  // seconds from silence to full level
    double decay = 0.0;     // time constant of the fall toward sustain; 0 holds full level
    double sustain = 0.0;   // level the decay settles at
    double release = 0.04;  // seconds from the end of the tone's length to silence

    double level(double t, double length) const;
};

struct Partial {
    double ratio = 1.0;       // frequency as a multiple of the tone's pitch
    double amp = 1.0;
    double fadeFaster = 1.0;  // >1 makes this partial decay that many times faster
};

struct Tone {
    double freq = 440.0;           // Hz at the start
    double freqEnd = 0.0;          // Hz reached after glideTime; 0 keeps the pitch
    double glideTime = 0.0;        // seconds of the exponential glide; 0 spans the whole length
    double length = 0.2;           // seconds before the release starts
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
    double vibratoFade = 0.0;      // time constant the vibrato dies with; 0 keeps it steady
    Envelope env;
    std::vector<Partial> partials{Partial{}};
};

struct Noise {
    double length = 0.1;
    Envelope env;
    double lowpass = 8000.0;      // Hz at the start
    double lowpassEnd = 0.0;      // Hz at the end of length; 0 keeps the cut-off
    double highpass = 0.0;        // Hz; 0 for none
    double holdHz = 0.0;          // >0: a new random value only this often (crackle)
    std::uint32_t seed = 1;
};

Signal render(const Tone& tone);
Signal render(const Noise& noise);

double midiToHz(double midi);

} // namespace soundgen
