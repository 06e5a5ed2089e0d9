/*
 * Decodes a sound file's bytes into interleaved 16-bit samples in two stages. The header decides
 * between the WAV chunk walk and libmpg123, either of which gives the sound as recorded; it is
 * then resampled and remixed only if its rate or channel count differs from the wanted one. A
 * result without frames stands for failure, so the first stage is checked by its frame count
 * alone.
 */
#include "engine/platform/SoundDecoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstring>

namespace eng::sounddecoder {

namespace {

// Longest sound decoded: ten minutes at 48 kHz stereo; longer files stop there.
constexpr size_t kMostSamples = size_t(48000) * 2 * 600;

// Built byte by byte, so neither the host's byte order nor the alignment of `p` matters. Widening
// before the shift keeps a top byte of 128 or more out of the sign bit of an int.
uint32_t le32(const unsigned char* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

// The size test comes first because the comparisons read up to byte 12. The length stored at bytes
// 4 to 7 is ignored.
bool isWav(const std::vector<unsigned char>& b) {
    return b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WAVE", 4) == 0;
}

} // namespace

Pcm decodeWav(const std::vector<unsigned char>& bytes) {
    Pcm out;
    if (!isWav(bytes)) return out;
    int channels = 0, rate = 0, bits = 0;
    size_t at = 12;
    // Each chunk is a 4-byte name, a 4-byte size and a body; a round needs a whole 8-byte header,
    // so `room` below cannot wrap.
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const size_t size = le32(chunk + 4);
        const size_t body = at + 8;
        const size_t room = bytes.size() - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16 && room >= 16) {
            // Offsets count from the chunk's header, so 8 is the first byte of the body.
            const int format = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = int(le32(chunk + 12));
            bits = le16(chunk + 22);
            // Only plain PCM passes. A rate above INT_MAX turns negative in the cast and is
            // refused here as well.
            if (format != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate <= 0) return out;
        } else if (std::memcmp(chunk, "data", 4) == 0 && channels > 0) {
            const size_t length = std::min(size, room); // a cut file plays what it has
            const size_t count = std::min(length / size_t(bits / 8), kMostSamples);
            // Drops an incomplete last frame: 7 stereo samples become 6.
            out.samples.resize(count - count % size_t(channels));
            for (size_t i = 0; i < out.samples.size(); ++i) {
                const unsigned char* s = bytes.data() + body + i * size_t(bits / 8);
                // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
                // and 255 becomes 32512.
                out.samples[i] = bits == 16 ? int16_t(le16(s)) : int16_t((int(s[0]) - 128) << 8);
            }
            out.channels = channels;
            out.rate = rate;
            return out;
        }
        if (size > room) break;
        // Bodies are padded to an even length, so a 5-byte body advances by 6.
        at = body + size + (size & 1);
    }
    return Pcm{};
}

Pcm decodeMp3(const std::vector<unsigned char>& bytes) {
    Pcm out;
    if (bytes.empty()) return out;
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle) return out;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted formats, then allows signed 16-bit alone at each supported rate. The
    // copy into int16_t samples below relies on that.
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    // The whole file is fed at once, so a later request for more input means the end.
    if (mpg123_open_feed(handle) == MPG123_OK && mpg123_feed(handle, bytes.data(), bytes.size()) == MPG123_OK) {
        std::vector<unsigned char> buffer(16384);
        for (;;) {
            size_t done = 0;
            const int status = mpg123_read(handle, buffer.data(), buffer.size(), &done);
            // The format is announced before the first samples, so rate and channels are set by
            // the time samples are stored.
            if (status == MPG123_NEW_FORMAT) {
                long rate = 0;
                int channels = 0, encoding = 0;
                mpg123_getformat(handle, &rate, &channels, &encoding);
                if (out.channels && (out.channels != channels || out.rate != int(rate))) break; // one format per file
                out.rate = int(rate);
                out.channels = channels;
                continue;
            }
            const size_t count = done / 2;
            const size_t old = out.samples.size();
            // A block that would cross the limit is dropped whole; what came before it is kept.
            if (old + count > kMostSamples) break;
            if (count > 0) {
                out.samples.resize(old + count);
                std::memcpy(out.samples.data() + old, buffer.data(), count * 2);
            }
            // Tested after the copy, so samples delivered along with the final status are not
            // lost.
            if (status != MPG123_OK) break; // the end (NEED_MORE, DONE) or a damaged frame
        }
    }
    mpg123_delete(handle);
    if (out.channels <= 0 || out.rate <= 0) return Pcm{};
    out.samples.resize(out.samples.size() - out.samples.size() % size_t(out.channels));
    return out;
}

Pcm convert(const Pcm& in, int rate, int channels) {
    Pcm out;
    out.rate = rate;
    out.channels = channels;
    const size_t inFrames = in.frames();
    if (inFrames == 0 || rate <= 0 || channels <= 0) return out;
    // Source frames per output frame: 22050 to 44100 gives 0.5, so 100 frames become 200, and
    // output frame 3 lies at 1.5, halfway between source frames 1 and 2.
    const double step = double(in.rate) / double(rate);
    const size_t outFrames = size_t(double(inFrames) / step);
    out.samples.resize(outFrames * size_t(channels));
    // One channel of the source at a fractional frame, straight between its neighbours.
    auto at = [&](size_t frame, int channel) { return double(in.samples[frame * size_t(in.channels) + size_t(channel)]); };
    auto sample = [&](double position, int channel) {
        const size_t i = size_t(position);
        const double t = position - double(i);
        // The last source frame has no right neighbour and is blended with itself.
        const size_t j = std::min(i + 1, inFrames - 1);
        return at(i, channel) * (1 - t) + at(j, channel) * t;
    };
    for (size_t f = 0; f < outFrames; ++f) {
        const double position = double(f) * step;
        for (int c = 0; c < channels; ++c) {
            double v;
            // Equal counts map channel to channel, and a mono source is copied to each output
            // channel.
            if (in.channels == channels) v = sample(position, c);
            else if (in.channels == 1) v = sample(position, 0);
            else v = (sample(position, 0) + sample(position, 1)) / 2; // stereo to mono
            out.samples[f * size_t(channels) + size_t(c)] = int16_t(std::clamp(v, -32768.0, 32767.0));
        }
    }
    return out;
}

Pcm decode(const std::vector<unsigned char>& bytes, int rate, int channels) {
    // Whatever lacks the WAV header goes to the MP3 decoder; a WAV that fails is not tried again
    // as MP3.
    const Pcm recorded = isWav(bytes) ? decodeWav(bytes) : decodeMp3(bytes);
    if (recorded.frames() == 0) return Pcm{};
    if (recorded.rate == rate && recorded.channels == channels) return recorded;
    return convert(recorded, rate, channels);
}

} // namespace eng::sounddecoder
