/*
 * Renders drum hits from short tones and noises: the kick is a falling tone, the hat filtered
 * noise, and the snare noise with a half-gain falling tone under it. The snare's seed reaches only
 * its noise, not its tone.
 */
#include "tools/soundgen/Percussion.h"

#include "tools/soundgen/Voice.h"

namespace soundgen::drums {

Signal kick() {
    return render(Tone{.freq = 140.0, .freqEnd = 48.0, .glideTime = 0.08, .length = 0.16, .env = {0.002, 0.07, 0.0, 0.04}});
}

Signal snare(std::uint32_t seed) {
    Signal s = render(Noise{.length = 0.12, .env = {0.001, 0.045, 0.0, 0.03}, .lowpass = 6000.0, .highpass = 900.0, .seed = seed});
    s.mix(render(Tone{.freq = 210.0, .freqEnd = 160.0, .length = 0.06, .env = {0.001, 0.03, 0.0, 0.02}}), 0.0, 0.5f);
    return s;
}

Signal hat(std::uint32_t seed) {
    return render(Noise{.length = 0.03, .env = {0.001, 0.012, 0.0, 0.015}, .lowpass = 9500.0, .highpass = 5000.0, .seed = seed});
}

} // namespace soundgen::drums
