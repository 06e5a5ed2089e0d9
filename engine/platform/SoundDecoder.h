#pragma once
// SoundDecoder: a sound file's bytes (WAV of 8/16-bit PCM, or MP3) as 16-bit samples at the
// rate and channel count a mixer wants. Anything else, or a damaged file, decodes to nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct Pcm {
    std::vector<int16_t> samples; // interleaved
    int channels = 0;
    int rate = 0;
    size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

namespace sounddecoder {

// Empty (no samples) when the bytes are neither a PCM WAV nor an MP3.
Pcm decode(const std::vector<unsigned char>& bytes, int rate, int channels);

// The pieces, for tests: the file as recorded, and a conversion.
Pcm decodeWav(const std::vector<unsigned char>& bytes);
Pcm decodeMp3(const std::vector<unsigned char>& bytes);
Pcm convert(const Pcm& in, int rate, int channels);

} // namespace sounddecoder
} // namespace eng
