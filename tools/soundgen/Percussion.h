#pragma once
// Percussion: soft drum hits for the music loops; `seed` varies the noise from hit to hit.

#include "tools/soundgen/Signal.h"

#include <cstdint>

namespace soundgen::drums {

Signal kick();
Signal snare(std::uint32_t seed);
Signal hat(std::uint32_t seed);

} // namespace soundgen::drums
