/*
 * Stands in for a real device by logging requests and tracking what would be sounding. Whether a
 * file exists decides if music counts as playing and if an effect gets an id; the log keeps the
 * request either way.
 */
#include "engine/platform/AudioSilentEngine.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>

namespace eng {

AudioSilentEngine* AudioSilentEngine::install() {
    auto engine = std::make_unique<AudioSilentEngine>();
    // Taken before the move empties the pointer; it stays valid until the current engine is
    // replaced or shut down.
    AudioSilentEngine* raw = engine.get();
    AudioEngine::setCurrent(std::move(engine));
    return raw;
}

void AudioSilentEngine::playMusic(const std::string& file, bool loop) {
    requests_.push_back({Request::Kind::MUSIC, file, loop});
    // A missing file also clears the previous music, as the mixer engine does.
    music_ = FileUtils::getInstance()->isFileExist(file) ? file : "";
}

void AudioSilentEngine::stopMusic() {
    requests_.push_back({Request::Kind::STOP_MUSIC, ""});
    music_.clear();
}

unsigned AudioSilentEngine::startEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // A missing file uses up no id, so the next effect found gets the next number in sequence.
    unsigned id = FileUtils::getInstance()->isFileExist(file) ? nextId_++ : 0;
    requests_.push_back({Request::Kind::EFFECT, file, loop, id, pitch, pan, gain});
    // Only a looping effect outlives its request: a one-shot ends at once in silence.
    if (id && loop) active_.push_back(id);
    return id;
}

void AudioSilentEngine::stopEffect(unsigned id) {
    // Logged even when the id is 0 or no longer active.
    requests_.push_back({Request::Kind::STOP_EFFECT, "", false, id});
    active_.erase(std::remove(active_.begin(), active_.end(), id), active_.end());
}

void AudioSilentEngine::stopAllEffects() {
    requests_.push_back({Request::Kind::STOP_ALL_EFFECTS, ""});
    active_.clear();
}

std::vector<std::string> AudioSilentEngine::effectFiles() const {
    std::vector<std::string> files;
    for (const auto& r : requests_)
        if (r.kind == Request::Kind::EFFECT) files.push_back(r.file);
    return files;
}

} // namespace eng
