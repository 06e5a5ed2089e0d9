/*
 * Keeps the one current engine in an owning pointer that current() fills on demand, even again
 * after shutdown() has emptied it.
 */
#include "engine/platform/AudioEngine.h"

namespace eng {

namespace {
std::unique_ptr<AudioEngine> g_current;
} // namespace

AudioEngine* AudioEngine::current() {
    if (!g_current) g_current = makeDefaultAudioEngine();
    return g_current.get();
}

void AudioEngine::setCurrent(std::unique_ptr<AudioEngine> engine) { g_current = std::move(engine); }

void AudioEngine::shutdown() { g_current.reset(); }

} // namespace eng
