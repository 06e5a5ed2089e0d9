/*
 * Builds each effect by describing tones and noises, rendering them to signals and mixing those at
 * offsets in seconds. Two helpers carry the common shapes: one starts a tone and a noise together,
 * the other staggers bell notes with growing gain. Nothing is kept between calls, and each noise
 * has a constant seed.
 */
#include "tools/soundgen/Effects.h"

#include "tools/soundgen/Timbres.h"
#include "tools/soundgen/Voice.h"

#include <initializer_list>

namespace soundgen::effects {

namespace {

// `ring` stretches the envelope along with the length: a ring of 0.5 gives 0.225 and 0.25 for the
// second and fourth envelope values.
Tone chimeNote(double midi, double ring) {
    return {.freq = midiToHz(midi), .length = ring, .env = {0.002, ring * 0.45, 0.0, ring * 0.5}, .partials = timbre::bell()};
}

// Chime notes `gap` seconds apart, each a little brighter than the last.
Signal risingChimes(std::initializer_list<double> notes, double gap, double ring) {
    // For three notes with a gap of 0.075 the starts are 0, 0.075 and 0.15 and the gains 0.75,
    // 0.83 and 0.91. The callers' rings are longer than their gaps, so notes overlap. An empty
    // list returns the signal with nothing mixed in.
    Signal out;
    double at = 0.0;
    float gain = 0.75f;
    for (double midi : notes) {
        out.mix(render(chimeNote(midi, ring)), at, gain);
        at += gap;
        gain += 0.08f;
    }
    return out;
}

// A tone and a noise layer started together.
Signal layered(const Tone& tone, const Noise& noise, float noiseGain) {
    // The tone keeps its rendered level; `noiseGain` scales only the noise.
    Signal out = render(tone);
    out.mix(render(noise), 0.0, noiseGain);
    return out;
}

} // namespace

Signal button() {
    return render(Tone{.freq = 620.0, .freqEnd = 1040.0, .glideTime = 0.025, .length = 0.05,
                       .env = {0.002, 0.025, 0.0, 0.03}, .partials = {{1.0, 1.0, 1.0}, {2.0, 0.2, 2.0}}});
}

// The noise's lowpass opens from 900 to 5000 while the pitch rises, and the noise is longer than
// the tone, so air is left at the end.
Signal shoot() {
    return layered(Tone{.freq = 380.0, .freqEnd = 980.0, .length = 0.1, .env = {0.006, 0.05, 0.0, 0.04}},
                   Noise{.length = 0.13, .env = {0.01, 0.06, 0.0, 0.05}, .lowpass = 900.0, .lowpassEnd = 5000.0,
                         .highpass = 400.0, .seed = 7},
                   2.2f);
}

Signal changeBubble() {
    // One description serves both blips: only `freq` changes, and it must be set before each
    // render. The second is seven semitones higher.
    Tone blip{.length = 0.05, .env = {0.002, 0.05, 0.0, 0.05}, .partials = timbre::marimba()};
    Signal out;
    blip.freq = midiToHz(76);
    out.mix(render(blip), 0.0);
    blip.freq = midiToHz(83);
    out.mix(render(blip), 0.07);
    return out;
}

// The pitch drop takes 0.035 of the 0.04 seconds; the 0.006 second noise only adds a click at the
// onset.
Signal clearBubble() {
    return layered(Tone{.freq = 1500.0, .freqEnd = 520.0, .glideTime = 0.035, .length = 0.04,
                        .env = {0.001, 0.022, 0.0, 0.03}, .partials = {{1.0, 1.0, 1.0}, {1.5, 0.25, 2.5}}},
                   Noise{.length = 0.006, .env = {0.0005, 0.003, 0.0, 0.004}, .lowpass = 9000.0, .highpass = 2500.0,
                         .seed = 3},
                   0.35f);
}

// Falls a full octave, 300 to 150, in the first two thirds of the tone.
Signal noClear() {
    return layered(Tone{.freq = 300.0, .freqEnd = 150.0, .glideTime = 0.06, .length = 0.09,
                        .env = {0.002, 0.045, 0.0, 0.05}, .partials = {{1.0, 1.0, 1.0}, {2.0, 0.3, 2.0}}},
                   Noise{.length = 0.03, .env = {0.001, 0.012, 0.0, 0.02}, .lowpass = 1800.0, .seed = 5},
                   0.5f);
}

// Pitch and noise lowpass both fall, so the two layers darken together.
Signal lightning() {
    return layered(Tone{.freq = 1700.0, .freqEnd = 140.0, .length = 0.36, .vibratoHz = 38.0, .vibratoSemitones = 1.5,
                        .env = {0.003, 0.2, 0.0, 0.08}, .partials = timbre::saw(6)},
                   Noise{.length = 0.4, .env = {0.002, 0.16, 0.0, 0.08}, .lowpass = 7000.0, .lowpassEnd = 1500.0,
                         .highpass = 1200.0, .holdHz = 2500.0, .seed = 17},
                   0.55f);
}

// At 13 Hz the vibrato makes nearly three swings in 0.22 seconds, which gives the wobble.
Signal punch() {
    return layered(Tone{.freq = 190.0, .freqEnd = 240.0, .length = 0.22, .vibratoHz = 13.0, .vibratoSemitones = 2.5,
                        .vibratoFade = 0.12, .env = {0.002, 0.11, 0.0, 0.06},
                        .partials = {{1.0, 1.0, 1.0}, {2.0, 0.35, 1.8}, {3.0, 0.12, 2.5}}},
                   Noise{.length = 0.02, .env = {0.0005, 0.008, 0.0, 0.01}, .lowpass = 3000.0, .seed = 9},
                   0.6f);
}

Signal good() { return risingChimes({79, 84}, 0.08, 0.45); }
Signal great() { return risingChimes({79, 84, 88}, 0.075, 0.5); }
Signal excellent() {
    // The four notes start at 0, 0.07, 0.14 and 0.21. The shimmer's offset of 0.21 is the last of
    // these, so it has to change if the gap does.
    Signal out = risingChimes({84, 88, 91, 96}, 0.07, 0.6);
    // A soft shimmer over the top note.
    out.mix(render(Noise{.length = 0.35, .env = {0.05, 0.15, 0.0, 0.15}, .lowpass = 10000.0, .highpass = 6000.0,
                         .seed = 21}),
            0.21, 0.12f);
    return out;
}

Signal star() {
    Signal out = render(chimeNote(88, 0.7));
    out.mix(render(chimeNote(95, 0.5)), 0.05, 0.45f);
    return out;
}

Signal heart() {
    // Rendered once and mixed twice, the second time softer; the chimes enter at 0.3, after both
    // beats have started.
    const Signal beat = render(Tone{.freq = 110.0, .freqEnd = 62.0, .length = 0.08, .env = {0.003, 0.04, 0.0, 0.05},
                                    .partials = timbre::bass()});
    Signal out;
    out.mix(beat, 0.0, 0.9f);
    out.mix(beat, 0.17, 0.7f);
    out.mix(render(chimeNote(81, 0.45)), 0.3, 0.45f);
    out.mix(render(chimeNote(88, 0.45)), 0.38, 0.4f);
    return out;
}

Signal fireball() {
    Signal out = layered(Tone{.freq = 95.0, .freqEnd = 38.0, .length = 0.35, .env = {0.003, 0.14, 0.0, 0.1},
                              .partials = timbre::bass()},
                         Noise{.length = 0.7, .env = {0.004, 0.22, 0.0, 0.15}, .lowpass = 3500.0, .lowpassEnd = 250.0,
                               .seed = 31},
                         1.25f);
    // A third, quieter layer starts 0.03 seconds after the blast. Its seed differs from the first
    // noise's, so the two do not repeat the same noise.
    out.mix(render(Noise{.length = 0.5, .env = {0.01, 0.18, 0.0, 0.1}, .lowpass = 6000.0, .highpass = 2000.0,
                         .holdHz = 900.0, .seed = 33}),
            0.03, 0.18f);
    return out;
}

} // namespace soundgen::effects
