#pragma once
// WavWriter: 16-bit PCM mono WAV files.

#include "tools/soundgen/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// The complete file: RIFF header, "fmt " chunk, "data" chunk. Samples are clamped to [-1, 1].
std::vector<std::uint8_t> encodeWav(const Signal& signal);

// Writes bytes next to `path` and renames them into place, so a reader never sees half a file.
bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error);

} // namespace soundgen
