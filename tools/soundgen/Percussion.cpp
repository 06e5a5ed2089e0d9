#include "tools/soundgen/Percussion.h"

#include "tools/soundgen/Voice.h"

namespace soundgen::drums {

Signal kick() {
    Tone body;
    body.freq = 140.0;
    body.freqEnd = 48.0;
    body.glideTime = 0.08;
    body.length = 0.16;
    body.env = {0.002, 0.07, 0.0, 0.04};
    return render(body);
}

Signal snare(std::uint32_t seed) {
    Noise rattle;
    rattle.length = 0.12;
    rattle.env = {0.001, 0.045, 0.0, 0.03};
    rattle.lowpass = 6000.0;
    rattle.highpass = 900.0;
    rattle.seed = seed;
    Signal s = render(rattle);
    Tone skin;
    skin.freq = 210.0;
    skin.freqEnd = 160.0;
    skin.length = 0.06;
    skin.env = {0.001, 0.03, 0.0, 0.02};
    s.mix(render(skin), 0.0, 0.5f);
    return s;
}

Signal hat(std::uint32_t seed) {
    Noise tick;
    tick.length = 0.03;
    tick.env = {0.001, 0.012, 0.0, 0.015};
    tick.lowpass = 9500.0;
    tick.highpass = 5000.0;
    tick.seed = seed;
    return render(tick);
}

} // namespace soundgen::drums
