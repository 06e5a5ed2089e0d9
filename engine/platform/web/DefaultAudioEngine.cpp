/*
 * Makes the silent engine the browser's default; the caller owns it.
 */
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioSilentEngine.h"

namespace eng {

std::unique_ptr<AudioEngine> makeDefaultAudioEngine() { return std::make_unique<AudioSilentEngine>(); }

} // namespace eng
