#pragma once
// Mp3Encoder: runs the `lame` encoder on a signal, with fixed options so each build encodes
// alike: mono, 22050 Hz, 48 kbit/s constant bit rate.

#include "tools/soundgen/Signal.h"

#include <string>

namespace soundgen {

// `lame` is the encoder's path; it is started directly, never through a shell.
bool encodeMp3(const std::string& lame, const Signal& signal, const std::string& path, std::string& error);

} // namespace soundgen
