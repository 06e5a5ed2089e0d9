/*
 * Writes two looping tracks and two jingles as lists of notes and plays them into a Signal. A loop
 * is described by a LoopSong, which renderLoop expands into arpeggio, bass, melody and drums over
 * a score as long as its chord list. The jingles allocate their own buffer and layer several play
 * calls, changing one Instrument between calls. The gains here set the balance between parts,
 * since the overall level is fixed later by renderRecipe.
 */
#include "tools/soundgen/Tunes.h"

#include "tools/soundgen/Percussion.h"
#include "tools/soundgen/Sequencer.h"
#include "tools/soundgen/Timbres.h"

#include <array>
#include <vector>

namespace soundgen::tunes {

namespace {

using Chord = std::array<int, 4>;

// Sustain 0 lets each note die away like a struck bar, and legato 1.0 starts the release only at
// the end of the written length.
Instrument marimbaArp() {
    Instrument i;
    i.tone.partials = timbre::marimba();
    i.tone.env = {0.003, 0.22, 0.0, 0.06};
    i.legato = 1.0;
    return i;
}

// Sustain 0.45 holds the note under the chord, and legato 0.8 releases it after 80 % of its
// written length, which separates repeated pitches. The jingles take a copy and replace its
// envelope.
Instrument roundBass() {
    Instrument i;
    i.tone.partials = timbre::bass();
    i.tone.env = {0.008, 0.3, 0.45, 0.06};
    i.legato = 0.8;
    return i;
}

// One bar of eighth notes walking up and down the chord.
std::vector<Note> arpeggio(const std::vector<Chord>& bars) {
    // These index into a Chord, so each must be 0 to 3. Eight half-beat steps fill a four-beat
    // bar: the chord 60, 64, 67, 72 plays as 60 64 67 72 67 64 67 64.
    static constexpr std::array<int, 8> kWalk{0, 1, 2, 3, 2, 1, 2, 1};
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < bars.size(); ++bar) {
        for (std::size_t step = 0; step < kWalk.size(); ++step) {
            // Even steps fall on the beat; the ones between are quieter, which gives the run its
            // pulse.
            const float accent = step % 2 == 0 ? 1.0f : 0.75f;
            // Bars count from 0, so step 3 of bar 2 starts at beat 2 * 4 + 1.5 = 9.5.
            notes.push_back({bar * 4.0 + step * 0.5, 0.5, bars[bar][kWalk[step]], accent});
        }
    }
    return notes;
}

// Bass from the chord roots: `pattern` holds (offset in semitones, beats) for one bar.
std::vector<Note> bassLine(const std::vector<int>& roots, const std::vector<std::pair<int, double>>& pattern) {
    std::vector<Note> notes;
    for (std::size_t bar = 0; bar < roots.size(); ++bar) {
        // Each bar starts from its own downbeat instead of the end of the last note, so a pattern
        // that does not add up to 4 beats leaves a gap or an overlap but never shifts later bars.
        double beat = bar * 4.0;
        for (const auto& [offset, beats] : pattern) {
            // With root 48, an offset of 7 gives 55 and an offset of 12 gives 60, the octave.
            notes.push_back({beat, beats, roots[bar] + offset, 1.0f});
            beat += beats;
        }
    }
    return notes;
}

// Kick and snare alternate by beat, with a hat halfway between beats. An even beat count keeps the
// alternation across the loop point: in 32 beats the last is a snare on 31, and the kick returns
// on 0.
void drumKit(Signal& out, const Score& score, bool busy) {
    // The seed advances with every snare and hat, so no two of them share one, and the fixed start
    // repeats the same series on each render.
    std::uint32_t seed = 11;
    for (int beat = 0; beat < int(score.beats); ++beat) {
        if (beat % 2 == 0) hit(out, score, beat, drums::kick(), 0.32f);
        if (beat % 2 == 1) hit(out, score, beat, drums::snare(seed++), busy ? 0.13f : 0.08f);
        hit(out, score, beat + 0.5, drums::hat(seed++), 0.07f);
        if (busy) hit(out, score, beat, drums::hat(seed++), 0.04f);
    }
}

// A band loop: marimba arpeggio over the chords, a bass line on the roots, a lead and drums.
struct LoopSong {
    // Together with the number of chords this fixes the loop's length.
    double bpm;
    std::vector<Chord> chords;                         // one per bar, voiced for the arpeggio
    // Needs one entry per chord: bassLine follows this list alone, while the score's length comes
    // from the chords.
    std::vector<int> roots;                            // one per bar, for the bass
    // The lengths should add up to 4, as in 1 + 0.5 + 0.5 + 1 + 1.
    std::vector<std::pair<int, double>> bassPattern;   // one bar: (semitones above the root, beats)
    Instrument lead;
    // Beats count from the start of the loop, and both songs below fill all 32.
    std::vector<Note> melody;
    float arpGain, bassGain, leadGain;
    bool busyDrums;
};

Signal renderLoop(const LoopSong& song) {
    // Eight chords of four beats give 32 beats, which at 120 bpm last 32 * 0.5 = 16 s.
    const Score score{song.bpm, 4.0 * double(song.chords.size()), true};
    // The buffer gets its full length before any part is played, because wrapping a tail depends
    // on where the loop ends.
    Signal out = Signal::silence(score.seconds());
    play(out, score, arpeggio(song.chords), marimbaArp(), song.arpGain);
    play(out, score, bassLine(song.roots, song.bassPattern), roundBass(), song.bassGain);
    play(out, score, song.melody, song.lead, song.leadGain);
    drumKit(out, score, song.busyDrums);
    return out;
}

// The tone's freq and length stay at their defaults here, since each note supplies them.
Instrument leadWith(std::vector<Partial> partials, Envelope env, double vibratoHz, double vibratoSemitones, double legato) {
    Instrument i;
    i.tone.partials = std::move(partials);
    i.tone.env = env;
    i.tone.vibratoHz = vibratoHz;
    i.tone.vibratoSemitones = vibratoSemitones;
    i.legato = legato;
    return i;
}

} // namespace

// Chords, roots and melody each cover the same eight bars and must stay in step. The phrase chains
// its notes by duration, so changing one length moves every later note; keep each melody row at 4
// beats.
Signal menuLoop() {
    // C | G | Am | F | C | G | F | G, the last bar leading back to the first.
    return renderLoop({
        120.0,
        {{60, 64, 67, 72}, {59, 62, 67, 71}, {57, 60, 64, 69}, {57, 60, 65, 69},
         {60, 64, 67, 72}, {59, 62, 67, 71}, {57, 60, 65, 69}, {59, 62, 67, 71}},
        {48, 43, 45, 41, 48, 43, 41, 43},
        {{0, 1.0}, {12, 0.5}, {7, 0.5}, {0, 1.0}, {7, 1.0}},
        leadWith(timbre::flute(), {0.02, 0.7, 0.55, 0.12}, 5.0, 0.1, 0.85),
        phrase(0.0, {
            {76, 1}, {79, 1}, {81, 0.5}, {79, 0.5}, {76, 1},      // C
            {74, 1}, {79, 1}, {83, 1}, {81, 0.5}, {79, 0.5},      // G
            {84, 1.5}, {83, 0.5}, {81, 1}, {76, 1},               // Am
            {77, 1}, {81, 1}, {79, 1}, {-1, 1},                   // F
            {76, 0.5}, {77, 0.5}, {79, 1}, {84, 1}, {79, 1},      // C
            {83, 1}, {86, 1}, {83, 0.5}, {81, 0.5}, {79, 1},      // G
            {81, 1}, {77, 0.5}, {81, 0.5}, {84, 1}, {81, 1},      // F
            {79, 1.5}, {77, 0.5}, {74, 1}, {71, 1},               // G
        }),
        0.16f, 0.34f, 0.3f, false,
    });
}

// At 132 bpm the 32 beats last 32 * 60 / 132 = 14.55 s. The bass pattern is eight half-beat notes,
// and the last flag selects the busier drums.
Signal ingameLoop() {
    // G | Em | C | D | G | Em | C | D
    return renderLoop({
        132.0,
        {{55, 59, 62, 67}, {52, 55, 59, 64}, {55, 60, 64, 67}, {54, 57, 62, 66},
         {55, 59, 62, 67}, {52, 55, 59, 64}, {55, 60, 64, 67}, {54, 57, 62, 66}},
        {43, 40, 48, 50, 43, 40, 48, 50},
        {{0, 0.5}, {0, 0.5}, {12, 0.5}, {0, 0.5}, {7, 0.5}, {0, 0.5}, {12, 0.5}, {7, 0.5}},
        leadWith(timbre::softSquare(), {0.01, 0.3, 0.5, 0.08}, 6.0, 0.06, 0.8),
        phrase(0.0, {
            {74, 0.5}, {79, 0.5}, {83, 0.5}, {79, 0.5}, {86, 1}, {83, 1},    // G
            {76, 0.5}, {79, 0.5}, {83, 0.5}, {79, 0.5}, {88, 1}, {86, 1},    // Em
            {84, 1}, {83, 0.5}, {81, 0.5}, {79, 1}, {76, 1},                 // C
            {78, 1}, {81, 0.5}, {86, 0.5}, {84, 1}, {81, 1},                 // D
            {83, 0.5}, {81, 0.5}, {79, 0.5}, {81, 0.5}, {83, 1}, {86, 1},    // G
            {88, 1}, {86, 0.5}, {83, 0.5}, {79, 1}, {83, 1},                 // Em
            {84, 0.5}, {83, 0.5}, {81, 0.5}, {79, 0.5}, {76, 1}, {79, 1},    // C
            {81, 1.5}, {78, 0.5}, {74, 1}, {-1, 1},                          // D
        }),
        0.14f, 0.3f, 0.22f, true,
    });
}

// Eight beats at 150 bpm make a 3.2 s buffer. Three half-beat notes lead straight into the chord
// on beat 1.5.
Signal success() {
    const Score score{150.0, 8.0, false};
    Signal out = Signal::silence(score.seconds());
    Instrument chime;
    chime.tone.partials = timbre::bell();
    chime.tone.env = {0.003, 0.5, 0.0, 0.4};
    chime.legato = 1.0;
    play(out, score, phrase(0.0, {{72, 0.5}, {76, 0.5}, {79, 0.5}}), chime, 0.5f);
    // The final chord rings out, with a little sparkle on top.
    chime.tone.env = {0.003, 1.2, 0.0, 0.8};
    // The chord starts at 0.6 s, holds for 1.2 s and releases over 0.8 s, so it ends at 2.6 s,
    // inside the buffer.
    play(out, score, {{1.5, 3.0, 84, 1.0f}, {1.5, 3.0, 88, 0.7f}, {1.5, 3.0, 91, 0.6f}}, chime, 0.5f);
    chime.tone.env = {0.002, 0.25, 0.0, 0.2};
    // The sparkle enters one beat after the chord, on beats 2.5, 2.75 and 3.0, with a short
    // envelope so its notes stay distinct.
    play(out, score, phrase(2.5, {{96, 0.25}, {100, 0.25}, {103, 0.5}}, 0.5f), chime, 0.4f);

    Instrument bass = roundBass();
    bass.tone.env = {0.01, 0.9, 0.0, 0.4};
    play(out, score, {{0.0, 1.5, 48, 0.8f}, {1.5, 3.0, 48, 1.0f}}, bass, 0.35f);
    out.fadeEdges(0.002, 0.3);
    return out;
}

// Six beats at 96 bpm make a 3.75 s buffer, at 0.625 s per beat.
Signal failure() {
    const Score score{96.0, 6.0, false};
    Signal out = Signal::silence(score.seconds());
    // A gentle "aww": a muted horn stepping down by semitones, the last note wobbling.
    Instrument horn;
    horn.tone.partials = {{1.0, 1.0, 1.0}, {2.0, 0.45, 1.3}, {3.0, 0.2, 1.6}, {4.0, 0.08, 2.0}};
    horn.tone.env = {0.05, 0.6, 0.6, 0.15};
    horn.legato = 0.9;
    play(out, score, phrase(0.0, {{67, 0.75}, {66, 0.75}, {65, 0.75}}), horn, 0.45f);
    // Set only after the first three notes have been played, so those keep a steady pitch.
    horn.tone.vibratoHz = 5.0;
    horn.tone.vibratoSemitones = 0.3;
    horn.tone.env = {0.05, 1.2, 0.4, 0.5};
    // Beat 2.25 is where the three steps of 0.75 end, so the last note follows without a rest.
    play(out, score, {{2.25, 2.5, 64, 1.0f}}, horn, 0.45f);

    Instrument bass = roundBass();
    bass.tone.env = {0.02, 0.8, 0.3, 0.4};
    play(out, score, {{0.0, 2.25, 48, 0.7f}, {2.25, 2.5, 48, 0.9f}}, bass, 0.3f);
    out.fadeEdges(0.002, 0.4);
    return out;
}

} // namespace soundgen::tunes
