#pragma once
// AudioMixEngine: the backend for hosts that pull their sound (a phone's audio track, a
// browser's audio worklet). It decodes music and effects (WAV, MP3) at the host's rate and
// channel count once, and mixes the music channel and up to kVoices effects into the host's
// buffer on demand. mix() is safe from the host's audio thread; the rest runs on the game's.
// The last kKeptMusic music tracks stay decoded: screens switch between them (the map's and
// the level's), and decoding one again would hold up the frame that starts it.
// Like the SDL mixer backend: no pitch, pan by level, a busy mixer starts no new effect.

#include "engine/platform/AudioEngine.h"
#include "engine/platform/SoundDecoder.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class AudioMixEngine : public AudioEngine {
public:
    static constexpr int kVoices = 16;
    static constexpr size_t kKeptMusic = 2;

    AudioMixEngine(int sampleRate, int channels);

    void playMusic(const std::string& file, bool loop) override;
    // Decodes a music track now, to be kept for when it starts.
    void keepMusic(const std::string& file) { music(file); }
    // Decodes an effect now, rather than the first time it plays.
    void keepEffect(const std::string& file) { effect(file); }
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

    // Writes `frames` frames of interleaved 16-bit sound; silence while paused or idle.
    void mix(int16_t* out, int frames);

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

protected:
    unsigned startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;

private:
    using Sound = std::shared_ptr<const Pcm>;
    struct Playing {
        Sound sound;
        size_t frame = 0;
        bool loop = false;
        unsigned id = 0;
        float left = 1, right = 1;
    };
    // The decoded sound of `file`, or null when it is missing or not a sound.
    Sound load(const std::string& file);
    // A music track, decoded now or kept from an earlier start.
    Sound music(const std::string& file);
    // An effect, decoded once.
    Sound effect(const std::string& file);
    // Adds one playing sound into the sum; false when it ended.
    bool add(Playing& playing, std::vector<int32_t>& sum, int frames) const;

    int rate_, channels_;
    std::map<std::string, Sound> effects_; // decoded once; null for files that failed
    std::vector<std::pair<std::string, Sound>> keptMusic_; // the most recently started last
    mutable std::mutex mutex_;             // what mix() reads: below
    Playing music_;
    std::vector<Playing> voices_;
    bool paused_ = false;
    unsigned nextId_ = 1;
    std::vector<int32_t> sum_;
};

} // namespace eng
