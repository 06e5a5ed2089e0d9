/*
 * Plays music and effects through SDL_mixer, opening the device when the first sound is requested.
 * Play requests pass through ensureDevice, which settles the state as open or failed; the other
 * calls do nothing unless it is open. Effects load through a cache, start on a free mixer channel,
 * and get an id stored in that channel's slot. Stopping an effect searches the slots for the id,
 * so a stale id matches nothing.
 */
#include "engine/platform/AudioSdlEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>

namespace eng {

namespace {
// Maps 0..1 to 0..255, rounding to nearest: 0.5 gives 128. Values outside the range are clamped
// first, as the cast could not hold them.
Uint8 clampVolume(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

AudioSdlEngine::~AudioSdlEngine() {
    // After SDL_Quit the device is gone already; what is left is freed with the process.
    if (state_ != State::OPEN || !SDL_WasInit(SDL_INIT_AUDIO)) return;
    // Playback halts before the sounds are freed, because the mixer reads their data while
    // playing; freeing them in turn needs the mixer still open.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioSdlEngine::ensureDevice() {
    if (state_ != State::UNTRIED) return state_ == State::OPEN;
    // Set before trying, so that both early returns leave the failure recorded and later requests
    // don't try the device again.
    state_ = State::FAILED;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no audio: %s", SDL_GetError());
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no audio device, the game runs silent: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kVoices);
    // One slot per channel, 0 meaning no effect. The slots exist only once the device is open, so
    // code that indexes them checks the state first.
    voiceIds_.assign(kVoices, 0);
    state_ = State::OPEN;
    return true;
}

void AudioSdlEngine::playMusic(const std::string& file, bool loop) {
    if (!ensureDevice()) return;
    // The old music ends even when the new file turns out to be missing or unreadable.
    stopMusic();
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) return;
    // For music the count is the number of plays, so 1 plays once and -1 repeats endlessly.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) stopMusic();
}

void AudioSdlEngine::stopMusic() {
    if (state_ != State::OPEN || !music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

bool AudioSdlEngine::isMusicPlaying() const { return state_ == State::OPEN && music_ && Mix_PlayingMusic(); }

Mix_Chunk* AudioSdlEngine::chunkFor(const std::string& file) {
    // The key is the name as requested, not the resolved path. A null found here is a remembered
    // load failure, and the file is not tried again.
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    // Only found files are remembered: a file that appears later (a download) still plays.
    if (!path.empty()) chunks_[file] = chunk;
    return chunk;
}

unsigned AudioSdlEngine::startEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    if (!ensureDevice()) return 0;
    Mix_Chunk* chunk = chunkFor(file);
    if (!chunk) return 0;
    // Here the count is of extra repeats, so 0 plays once, unlike for music. Channel -1 picks a
    // free one; with none free the call fails and the effect is dropped.
    int voice = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (voice < 0 || voice >= kVoices) return 0;
    pan = std::clamp(pan, -1.0f, 1.0f);
    // The near side stays at full volume while the far side fades: pan 0 gives 255 and 255, pan
    // 0.5 gives 128 and 255.
    Mix_SetPanning(voice, clampVolume(1.0f - pan), clampVolume(1.0f + pan));
    // A channel keeps its volume from one sound to the next, so it is set at every start.
    Mix_Volume(voice, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    unsigned id = nextId_++;
    // Zero means nothing plays, so the counter skips it when it wraps around.
    if (nextId_ == 0) nextId_ = 1;
    voiceIds_[static_cast<size_t>(voice)] = id;
    return id;
}

void AudioSdlEngine::stopEffect(unsigned id) {
    if (state_ != State::OPEN || id == 0) return;
    // A voice that moved on to another effect keeps playing that one.
    for (int voice = 0; voice < kVoices; ++voice)
        if (voiceIds_[static_cast<size_t>(voice)] == id) {
            Mix_HaltChannel(voice);
            voiceIds_[static_cast<size_t>(voice)] = 0;
        }
}

void AudioSdlEngine::stopAllEffects() {
    // After SDL_Quit the device is gone already; what is left is freed with the process.
    if (state_ != State::OPEN || !SDL_WasInit(SDL_INIT_AUDIO)) return;
    Mix_HaltChannel(-1);
    std::fill(voiceIds_.begin(), voiceIds_.end(), 0);
}

void AudioSdlEngine::pauseAll() {
    if (state_ != State::OPEN) return;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void AudioSdlEngine::resumeAll() {
    if (state_ != State::OPEN) return;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

} // namespace eng
