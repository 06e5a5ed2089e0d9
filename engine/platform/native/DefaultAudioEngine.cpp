/*
 * Makes the SDL engine the native default; the caller owns it.
 */
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioSdlEngine.h"

namespace eng {

std::unique_ptr<AudioEngine> makeDefaultAudioEngine() { return std::make_unique<AudioSdlEngine>(); }

} // namespace eng
