#pragma once
// AudioSdlEngine: the SDL2_mixer backend. The device opens on the first request; when it
// cannot open, the engine logs once and stays silent. Effects are cached by path and
// never reloaded. Pitch is not supported by the mixer and is ignored.

#include "engine/platform/AudioEngine.h"

#include <map>
#include <string>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class AudioSdlEngine : public AudioEngine {
public:
    static constexpr int kVoices = 16;

    AudioSdlEngine() = default;
    ~AudioSdlEngine() override;

    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    bool isMusicPlaying() const override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAll() override;
    void resumeAll() override;

    // Whether the device is open (after the first request).
    bool isDeviceOpen() const { return state_ == State::OPEN; }

protected:
    unsigned startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;

private:
    enum class State { UNTRIED, OPEN, FAILED };
    bool ensureDevice();
    Mix_Chunk* chunkFor(const std::string& path);

    State state_ = State::UNTRIED;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_; // null entries: files that failed to load
    std::vector<unsigned> voiceIds_;           // id of the effect each voice plays
    unsigned nextId_ = 1;
};

} // namespace eng
