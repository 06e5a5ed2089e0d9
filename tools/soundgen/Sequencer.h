#pragma once
// Sequencer: notes on a beat grid, played by an instrument into a signal. A looping score
// wraps tails past its end to its start, so the loop has no seam.

#include "tools/soundgen/Signal.h"
#include "tools/soundgen/Voice.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace soundgen {

struct Note {
    double beat = 0.0;   // start, in beats from the score's start
    double beats = 1.0;  // written length
    int midi = 60;
    float velocity = 1.0f;
};

struct Instrument {
    Tone tone;             // freq and length are set from each note
    double legato = 0.85;  // fraction of the written length that sounds before the release
};

struct Score {
    double bpm = 120.0;
    double beats = 32.0;
    bool loop = false;

    double secondsPerBeat() const { return 60.0 / bpm; }
    double seconds() const { return beats * secondsPerBeat(); }
};

// Consecutive (midi, beats) steps from startBeat; a negative midi number is a rest.
std::vector<Note> phrase(double startBeat, std::initializer_list<std::pair<int, double>> steps, float velocity = 1.0f);

void play(Signal& out, const Score& score, const std::vector<Note>& notes, const Instrument& instrument, float gain);
void hit(Signal& out, const Score& score, double beat, const Signal& sound, float gain);

} // namespace soundgen
