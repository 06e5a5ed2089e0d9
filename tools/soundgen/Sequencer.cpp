/*
 * Lays out steps as notes timed in beats, then renders each note and mixes it into the output,
 * converting beats to seconds on the way.
 */
#include "tools/soundgen/Sequencer.h"

namespace soundgen {

std::vector<Note> phrase(double startBeat, std::initializer_list<std::pair<int, double>> steps, float velocity) {
    std::vector<Note> notes;
    double beat = startBeat;
    for (const auto& [midi, beats] : steps) {
        // A negative number is a rest: from beat 0, {60, 1}, {-1, 0.5}, {64, 1} gives notes at
        // beats 0 and 1.5.
        if (midi >= 0) notes.push_back({beat, beats, midi, velocity});
        beat += beats;
    }
    return notes;
}

void hit(Signal& out, const Score& score, double beat, const Signal& sound, float gain) {
    const double at = beat * score.secondsPerBeat();
    if (score.loop) {
        out.mixWrapped(sound, at, gain);
    } else {
        out.mix(sound, at, gain);
    }
}

void play(Signal& out, const Score& score, const std::vector<Note>& notes, const Instrument& instrument, float gain) {
    for (const Note& n : notes) {
        // Copied so that pitch and length can be set per note without altering the instrument.
        Tone t = instrument.tone;
        t.freq = midiToHz(n.midi);
        t.length = n.beats * score.secondsPerBeat() * instrument.legato;
        hit(out, score, n.beat, render(t), gain * n.velocity);
    }
}

} // namespace soundgen
