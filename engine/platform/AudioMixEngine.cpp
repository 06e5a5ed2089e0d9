/*
 * Decodes sound files into shared sample buffers and adds the playing ones together whenever the
 * host asks for a block. Starting a sound looks it up or decodes it first, and takes the mutex
 * only to hand it to the music slot or the voice list. mix() holds that same mutex while it reads
 * and advances them. The decoded caches lie outside the lock, so they belong to the game's thread
 * alone.
 */
#include "engine/platform/AudioMixEngine.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>

namespace eng {

AudioMixEngine::AudioMixEngine(int sampleRate, int channels) : rate_(sampleRate), channels_(channels) {}

// Null covers both a path that doesn't resolve and data that decodes to no frames, so a non-null
// sound has at least one frame, which add() relies on when it loops.
AudioMixEngine::Sound AudioMixEngine::load(const std::string& file) {
    FileUtils* files = FileUtils::getInstance();
    if (files->fullPathForFilename(file).empty()) return nullptr;
    Pcm pcm = sounddecoder::decode(files->getDataFromFile(file), rate_, channels_);
    if (pcm.frames() == 0) return nullptr;
    return std::make_shared<const Pcm>(std::move(pcm));
}

// Taking a kept track out and appending it again keeps the list in order of use, so the front is
// the one to drop. With A, B kept, asking for A gives B, A; then C gives A, C. A failed load isn't
// kept and is tried again next time.
AudioMixEngine::Sound AudioMixEngine::music(const std::string& file) {
    auto kept = std::find_if(keptMusic_.begin(), keptMusic_.end(), [&](const auto& entry) { return entry.first == file; });
    Sound sound = kept != keptMusic_.end() ? kept->second : load(file);
    if (kept != keptMusic_.end()) keptMusic_.erase(kept);
    if (!sound) return nullptr;
    keptMusic_.emplace_back(file, sound);
    if (keptMusic_.size() > kKeptMusic) keptMusic_.erase(keptMusic_.begin());
    return sound;
}

void AudioMixEngine::playMusic(const std::string& file, bool loop) {
    Sound sound = music(file);
    // Decoding is done by now, so mix() isn't held up by it. The old music ends even when the new
    // file gave no sound.
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = Playing{};
    if (!sound) return;
    music_.sound = std::move(sound);
    music_.loop = loop;
}

void AudioMixEngine::stopMusic() {
    Playing old;
    std::lock_guard<std::mutex> lock(mutex_);
    std::swap(old, music_); // freed after the lock, by `old`
}

bool AudioMixEngine::isMusicPlaying() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_.sound != nullptr;
}

AudioMixEngine::Sound AudioMixEngine::effect(const std::string& file) {
    // A remembered null returns here too, so a file that exists but didn't decode isn't decoded
    // again.
    if (auto found = effects_.find(file); found != effects_.end()) return found->second;
    Sound sound = load(file);
    // Only found files are remembered: a file that appears later (a download) still plays.
    if (!FileUtils::getInstance()->fullPathForFilename(file).empty()) effects_[file] = sound;
    return sound;
}

unsigned AudioMixEngine::startEffect(const std::string& file, bool loop, float /*pitch*/, float pan, float gain) {
    Sound sound = effect(file);
    if (!sound) return 0;
    pan = std::clamp(pan, -1.0f, 1.0f);
    gain = std::clamp(gain, 0.0f, 1.0f);
    std::lock_guard<std::mutex> lock(mutex_);
    if (voices_.size() >= size_t(kVoices)) return 0;
    Playing playing;
    playing.sound = std::move(sound);
    playing.loop = loop;
    playing.id = nextId_++;
    // 0 means that nothing plays, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    // Panning only lowers the far side: pan 0.5 with gain 0.8 gives left 0.4 and right 0.8, and
    // pan 0 leaves both at the gain.
    playing.left = std::min(1.0f, 1.0f - pan) * gain;
    playing.right = std::min(1.0f, 1.0f + pan) * gain;
    voices_.push_back(std::move(playing));
    return voices_.back().id;
}

void AudioMixEngine::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Playing& p) { return p.id == id; }),
                  voices_.end());
}

void AudioMixEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

void AudioMixEngine::pauseAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = true;
}

void AudioMixEngine::resumeAll() {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = false;
}

bool AudioMixEngine::add(Playing& playing, std::vector<int32_t>& sum, int frames) const {
    const Pcm& pcm = *playing.sound;
    const size_t length = pcm.frames();
    const bool stereo = channels_ == 2;
    for (int f = 0; f < frames; ++f) {
        // The end is noticed only when another frame is needed, so a sound that exactly fills the
        // block is reported as ended on the next call.
        if (playing.frame >= length) {
            if (!playing.loop) return false;
            playing.frame = 0;
        }
        const int16_t* s = &pcm.samples[playing.frame * size_t(channels_)];
        if (stereo) {
            sum[size_t(f) * 2] += int32_t(float(s[0]) * playing.left);
            sum[size_t(f) * 2 + 1] += int32_t(float(s[1]) * playing.right);
        } else {
            sum[size_t(f)] += int32_t(float(s[0]) * (playing.left + playing.right) / 2);
        }
        ++playing.frame;
    }
    return true;
}

void AudioMixEngine::mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    const size_t count = size_t(frames) * size_t(channels_);
    std::lock_guard<std::mutex> lock(mutex_);
    // Returning before add() leaves every position where it was, so sounds resume from the same
    // frame.
    if (paused_ || (!music_.sound && voices_.empty())) {
        std::fill(out, out + count, int16_t(0));
        return;
    }
    sum_.assign(count, 0);
    if (music_.sound && !add(music_, sum_, frames)) music_ = Playing{};
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](Playing& p) { return !add(p, sum_, frames); }),
                  voices_.end());
    // Summing in 32 bits and clamping once at the end keeps loud mixes from wrapping around: 30000
    // + 10000 becomes 32767.
    for (size_t i = 0; i < count; ++i) out[i] = int16_t(std::clamp(sum_[i], -32768, 32767));
}

} // namespace eng
