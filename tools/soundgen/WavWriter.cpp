/*
 * Lays out a WAV file in memory and, separately, puts a block of bytes on disk. encodeWav does no
 * file access and the writer does not look at the content, so a caller passes the result of one to
 * the other.
 */
#include "tools/soundgen/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace soundgen {

namespace {

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t((v >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// The parameter type accepts only four-letter literals, and the closing zero is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(tag[i]));
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Signal& signal) {
    constexpr std::uint32_t kChannels = 1, kBytesPerSample = 2;
    const auto dataBytes = std::uint32_t(signal.samples.size() * kBytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The size leaves out the first 8 of the 44 header bytes. One second of sound has 44100 data
    // bytes, giving 44136.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, kChannels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * kChannels * kBytesPerSample);
    put16(out, kChannels * kBytesPerSample);
    put16(out, 8 * kBytesPerSample);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float v : signal.samples) {
        // Clamping must come first: 1.2 becomes 32767 instead of overflowing 16 bits.
        const long s = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        put16(out, std::uint32_t(std::uint16_t(std::int16_t(s))));
    }
    return out;
}

bool writeFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error) {
    // Staying in the same folder keeps both names on one file system, which a plain rename needs.
    const std::string temp = path + ".part";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // Closing flushes buffered data, so a full disk may show up only here.
    const bool closed = std::fclose(f) == 0;
    // The rename runs only after a complete write and close, so an earlier failure leaves an
    // existing file at path untouched.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace soundgen
