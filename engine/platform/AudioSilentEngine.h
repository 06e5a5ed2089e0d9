#pragma once
// AudioSilentEngine: plays nothing and remembers every request, so headless runs stay quiet
// and tests can assert which sounds the game asked for. It answers like a real device would:
// ids for effects whose file exists, 0 otherwise; music "plays" until stopped.

#include "engine/platform/AudioEngine.h"

#include <string>
#include <vector>

namespace eng {

class AudioSilentEngine : public AudioEngine {
public:
    struct Request {
        enum class Kind { MUSIC, STOP_MUSIC, EFFECT, STOP_EFFECT, STOP_ALL_EFFECTS } kind;
        std::string file;   // MUSIC, EFFECT
        bool loop = false;  // MUSIC, EFFECT
        unsigned id = 0;    // EFFECT (the id returned), STOP_EFFECT
        float pitch = 1, pan = 0, gain = 1;
    };

    // Makes a silent engine the current one and returns it (owned by AudioEngine).
    static AudioSilentEngine* install();

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    // Paused music still counts as playing, as on the mixer.
    bool isMusicPlaying() const override { return !music_.empty(); }
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAll() override { paused_ = true; }
    void resumeAll() override { paused_ = false; }

    const std::vector<Request>& requests() const { return requests_; }
    void clearRequests() { requests_.clear(); }
    // The music file playing, "" when none.
    const std::string& currentMusic() const { return music_; }
    bool isPaused() const { return paused_; }
    // Files of the effects asked for, in order (also those that did not exist).
    std::vector<std::string> effectFiles() const;
    // Ids of effects started and not stopped (looping ones, say).
    const std::vector<unsigned>& activeEffects() const { return active_; }

protected:
    unsigned startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;

private:
    std::vector<Request> requests_;
    std::vector<unsigned> active_;
    std::string music_;
    bool paused_ = false;
    unsigned nextId_ = 1;
};

} // namespace eng
