/*
 * Builds PNG and JPEG files byte by byte, so that a test can choose how much decoding work a file
 * calls for. The PNG path wraps a deflate stream in chunks, and the stream's length is set
 * independently of the width and height in the header. The JPEG path codes blocks without any
 * detail and repeats one encoded AC scan as often as asked.
 */
#include "tests/config/HostilePictures.h"

#include <zlib.h>

#include <algorithm>
#include <random>
#include <vector>

namespace hostile {

namespace {

void putBe32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}
void putBe16(std::string& out, unsigned v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void pngChunk(std::string& out, const char* type, const std::string& data) {
    // The length counts the data alone, whereas the checksum below covers the type and the data.
    putBe32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    putBe32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// zlib stream of `total` bytes, zeros or noise (but for a zero filter byte starting each row of
// `rowBytes`), fed in pieces so nothing large is held.
std::string deflated(uint64_t total, bool noise, uint64_t rowBytes) {
    z_stream z{};
    deflateInit(&z, noise ? Z_NO_COMPRESSION : Z_BEST_COMPRESSION);
    std::vector<unsigned char> piece(1 << 20), out(1 << 20);
    // The fixed seed makes the noise, and so the file, the same on each run.
    std::mt19937 random(7);
    std::string stream;
    for (uint64_t left = total;;) {
        const size_t n = size_t(std::min<uint64_t>(left, piece.size()));
        if (noise)
            for (size_t i = 0; i < n; ++i)
                piece[i] = (total - left + i) % rowBytes == 0 ? 0 : static_cast<unsigned char>(random());
        left -= n;
        z.next_in = piece.data();
        z.avail_in = uInt(n);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int rc;
        // One input piece can yield more than one output buffer. A completely filled buffer may
        // mean that more is waiting, so the loop goes on until some room is left over.
        do {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            rc = deflate(&z, flush);
            stream.append(reinterpret_cast<char*>(out.data()), out.size() - z.avail_out);
        } while (z.avail_out == 0);
        if (rc == Z_STREAM_END) break;
    }
    deflateEnd(&z);
    return stream;
}

// Entropy-coded bits, with a zero stuffed after every 0xFF and one-bits padding the end.
class BitWriter {
public:
    void put(uint32_t bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte_ = static_cast<unsigned char>(byte_ << 1 | ((bits >> i) & 1));
            if (++filled_ == 8) flushByte();
        }
    }
    std::string finish() {
        while (filled_ != 0) put(1, 1);
        return std::move(out_);
    }

private:
    void flushByte() {
        out_ += static_cast<char>(byte_);
        // In entropy-coded data a bare 0xFF would start a marker; the zero after it marks it as
        // data.
        if (byte_ == 0xFF) out_ += '\0';
        byte_ = 0;
        filled_ = 0;
    }
    std::string out_;
    unsigned char byte_ = 0;
    int filled_ = 0;
};

void segment(std::string& out, unsigned marker, const std::string& data) {
    out += '\xFF';
    out += static_cast<char>(marker);
    // A segment's length field includes its own two bytes but not the marker.
    putBe16(out, unsigned(data.size() + 2));
    out += data;
}

std::string scanHeader(int ss, int se) {
    return std::string("\x01\x01\x00", 3) + static_cast<char>(ss) + static_cast<char>(se) + '\0';
}

} // namespace

std::string png(uint32_t width, uint32_t height, uint64_t inflatedBytes, bool noise) {
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBe32(header, width);
    putBe32(header, height);
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA, no interlace
    pngChunk(out, "IHDR", header);
    // A row is one filter byte plus four bytes per pixel, 1 + 4 * 720 = 2881 for a width of 720.
    // This matters only for noise, as zeros are already valid filter bytes.
    pngChunk(out, "IDAT", deflated(inflatedBytes, noise, 1 + 4ull * width));
    pngChunk(out, "IEND", "");
    return out;
}

std::string jpeg(int width, int height, int scans) {
    const bool progressive = scans > 1;
    std::string out("\xFF\xD8", 2);
    segment(out, 0xDB, '\0' + std::string(64, '\x01')); // one flat quantisation table
    std::string frame("\x08", 1);
    putBe16(frame, unsigned(height));
    putBe16(frame, unsigned(width));
    frame += std::string("\x01\x01\x11\x00", 4); // one component, no subsampling
    segment(out, progressive ? 0xC2 : 0xC0, frame);
    // DC: one symbol (category 0) coded "0". AC: the fifteen end-of-band runs 0x00..0xE0, four bits each.
    std::string tables = std::string("\x00\x01", 2) + std::string(15, '\0') + '\0';
    // All fifteen codes are four bits long and assigned in order, so the run symbol r << 4 has the
    // code r itself. acScan relies on this when it writes r directly.
    tables += std::string("\x10\x00\x00\x00\x0F", 5) + std::string(12, '\0');
    for (int r = 0; r < 15; ++r) tables += static_cast<char>(r << 4);
    segment(out, 0xC4, tables);

    // Blocks are 8 x 8 and partial ones count as whole: a width of 9 gives (9 + 7) / 8 = 2.
    const long blocks = long((width + 7) / 8) * long((height + 7) / 8);
    BitWriter firstScan;
    for (long b = 0; b < blocks; ++b) {
        firstScan.put(0, 1);                   // DC difference 0
        if (!progressive) firstScan.put(0, 4); // end of block
    }
    segment(out, 0xDA, scanHeader(0, progressive ? 0 : 63));
    out += firstScan.finish();
    // Every AC scan ends the band in every block through runs of at most 32767 blocks.
    BitWriter acScan;
    for (long left = blocks; left > 0;) {
        // A run is coded as its power of two and the remainder: 100 blocks give r = 6, then 100 -
        // 64 = 36 in six bits. The cap of 32767 keeps r at 14 or below, the last symbol in the
        // table.
        const long run = std::min(left, 32767L);
        int r = 0;
        while ((2L << r) <= run) ++r;
        acScan.put(uint32_t(r), 4);
        acScan.put(uint32_t(run - (1L << r)), r);
        left -= run;
    }
    const std::string acData = acScan.finish();
    // The AC data is encoded once and appended for each further scan, so extra scans cost the
    // maker only a copy while a decoder has to visit the blocks again each time.
    for (int s = 1; s < scans; ++s) {
        segment(out, 0xDA, scanHeader(1, 63));
        out += acData;
    }
    out += "\xFF\xD9";
    return out;
}

} // namespace hostile
