/*
 * Reads the structure of a PNG or JPEG to learn its size, and refuses a malformed or oversized
 * picture with a reason, without building its pixels. inspect chooses the format from the leading
 * bytes. A PNG has its chunks walked and its image data inflated just to count it against the size
 * its header implies; a JPEG has its segments walked and its frames and scans counted. The first
 * problem ends the walk through refused, and both walks give up once the deadline has passed. The
 * byte readers check no bounds, so lengths must be tested before fields are read.
 */
#include "engine/render/PictureStructure.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

namespace eng {

namespace {

// The cast keeps bytes above 0x7F positive where char is signed: 0x89 reads as 137, not -119.
unsigned byteAt(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }
uint32_t be16(const std::string& b, size_t i) { return byteAt(b, i) << 8 | byteAt(b, i + 1); }
// Most significant byte first, as both formats store numbers: 00 00 01 2C gives 300.
uint32_t be32(const std::string& b, size_t i) { return be16(b, i) << 16 | be16(b, i + 2); }

// Works on a copy, so the result keeps the kind and any size read before the problem was found.
PictureShape refused(PictureShape shape, std::string why) {
    shape.refusal = std::move(why);
    return shape;
}

bool sideWithin(uint32_t side, const PictureLimits& limits) {
    // Compared unsigned, so a side of 2^31 or more stays too large instead of turning negative.
    return side >= 1 && side <= static_cast<uint32_t>(limits.maxSide);
}

// --- PNG ---------------------------------------------------------------------------------------

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

// Bits a pixel for a valid colour type and depth; 0 for a combination PNG does not allow.
int pngBitsPerPixel(unsigned colourType, unsigned depth) {
    auto oneOf = [&](std::initializer_list<unsigned> depths) {
        for (unsigned d : depths)
            if (d == depth) return true;
        return false;
    };
    switch (colourType) {
    case 0: return oneOf({1, 2, 4, 8, 16}) ? int(depth) : 0;     // grey
    case 2: return oneOf({8, 16}) ? int(3 * depth) : 0;           // RGB
    case 3: return oneOf({1, 2, 4, 8}) ? int(depth) : 0;          // palette
    case 4: return oneOf({8, 16}) ? int(2 * depth) : 0;           // grey + alpha
    case 6: return oneOf({8, 16}) ? int(4 * depth) : 0;           // RGBA
    default: return 0;
    }
}

struct ImageDataSize {
    uint64_t bytes = 0; // filtered rows, filter bytes included
    // Kept apart because each row adds one filter byte, which the limit on bytes a pixel has to
    // allow for.
    uint64_t rows = 0;
};

// What the inflated image data of a width × height picture must hold.
ImageDataSize pngImageDataSize(uint64_t width, uint64_t height, int bitsPerPixel, bool interlaced) {
    struct Pass {
        // The first column and row a pass takes, and the steps between those that follow.
        uint64_t x0, y0, dx, dy;
    };
    static const Pass kWhole[] = {{0, 0, 1, 1}};
    static const Pass kAdam7[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                  {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    ImageDataSize size;
    const Pass* begin = interlaced ? kAdam7 : kWhole;
    const Pass* end = interlaced ? std::end(kAdam7) : std::end(kWhole);
    for (const Pass* p = begin; p != end; ++p) {
        // Rounds up, and the guard keeps the unsigned subtraction from wrapping. For the pass
        // starting at column 4 with step 8, width 5 gives (5 - 4 + 7) / 8 = 1 pixel and width 4
        // gives none.
        uint64_t w = width > p->x0 ? (width - p->x0 + p->dx - 1) / p->dx : 0;
        uint64_t h = height > p->y0 ? (height - p->y0 + p->dy - 1) / p->dy : 0;
        if (w == 0 || h == 0) continue; // an empty pass has no filter bytes either
        size.rows += h;
        // One filter byte, then the pixels packed and rounded up to whole bytes: ten pixels of one
        // bit need 1 + 17 / 8 = 3 bytes.
        size.bytes += h * (1 + (w * uint64_t(bitsPerPixel) + 7) / 8);
    }
    return size;
}

// Inflates the image data into a small scratch buffer, only counting: "" when it comes to
// exactly `expected` bytes, else why not. Stops as soon as it passes `expected`.
std::string inflatedSizeProblem(const std::vector<std::pair<const char*, size_t>>& pieces, uint64_t expected,
                                PictureStructure::Deadline deadline) {
    // Zeroed fields make zlib use its own allocator. This one stream runs across all pieces, since
    // a PNG may split its compressed data at any byte.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return "cannot start inflating";
    unsigned char scratch[64 * 1024];
    uint64_t total = 0;
    int rc = Z_OK;
    for (size_t piece = 0; piece < pieces.size() && rc == Z_OK; ++piece) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pieces[piece].first));
        z.avail_in = static_cast<uInt>(pieces[piece].second);
        do {
            z.next_out = scratch;
            z.avail_out = sizeof scratch;
            rc = inflate(&z, Z_NO_FLUSH);
            if (rc == Z_BUF_ERROR) rc = Z_OK; // wants more input: the next piece
            total += sizeof scratch - z.avail_out;
            // Tested after each buffer, so a tiny file that inflates enormously costs at most one
            // scratch buffer beyond the expected size.
            if (total > expected) {
                inflateEnd(&z);
                return "image data inflates beyond the " + std::to_string(expected) + " bytes its rows need";
            }
            if (std::chrono::steady_clock::now() > deadline) {
                inflateEnd(&z);
                return "took too long to read";
            }
            // A full scratch buffer may leave output pending inside zlib.
        } while ((z.avail_in > 0 || z.avail_out == 0) && rc == Z_OK);
    }
    inflateEnd(&z);
    // Every piece was used up and zlib never reported the end of the stream.
    if (rc == Z_OK) return "image data ends early";
    if (rc != Z_STREAM_END) return "image data is not a valid zlib stream";
    // Too much output was refused inside the loop, so what is caught here is a complete stream
    // that came out short.
    if (total != expected)
        return "image data inflates to " + std::to_string(total) + " bytes, its rows need " + std::to_string(expected);
    return "";
}

PictureShape inspectPng(const std::string& b, const PictureLimits& limits, PictureStructure::Deadline deadline) {
    PictureShape shape;
    shape.kind = PictureKind::Png;
    // Past the signature, which inspect has already matched.
    size_t pos = 8;
    std::vector<std::pair<const char*, size_t>> imageData;
    ImageDataSize need;
    bool header = false;
    // Twelve bytes are the least a chunk takes: length, type and CRC of four each, around empty
    // data.
    while (pos + 12 <= b.size()) {
        const uint32_t length = be32(b, pos);
        // The loop condition keeps this subtraction from wrapping. PNG itself caps a chunk's
        // length at 2^31 - 1.
        if (length > 0x7fffffffu || length > b.size() - pos - 12) return refused(shape, "a chunk runs past the end");
        const std::string type = b.substr(pos + 4, 4);
        const size_t data = pos + 8;
        if (!header) {
            // The exact length also puts the reads up to data + 12 below inside the chunk.
            if (type != "IHDR" || length != 13) return refused(shape, "no header chunk first");
            const uint32_t width = be32(b, data), height = be32(b, data + 4);
            const unsigned depth = byteAt(b, data + 8), colourType = byteAt(b, data + 9);
            const unsigned interlace = byteAt(b, data + 12);
            if (!sideWithin(width, limits) || !sideWithin(height, limits))
                return refused(shape, "size " + std::to_string(width) + "x" + std::to_string(height) + " out of bounds");
            shape.width = int(width);
            shape.height = int(height);
            const int bits = pngBitsPerPixel(colourType, depth);
            // Bytes 10 and 11 are the compression and filter methods, for which PNG defines only
            // 0; interlace is 0 for none or 1 for Adam7.
            if (bits == 0 || byteAt(b, data + 10) != 0 || byteAt(b, data + 11) != 0 || interlace > 1)
                return refused(shape, "a header PNG does not allow");
            need = pngImageDataSize(width, height, bits, interlace == 1);
            // Refuses 16-bit RGB and RGBA, at six and eight bytes a pixel. An 8-bit RGBA picture
            // of 100x10 needs 10 * 401 = 4010 bytes, exactly the 4000 + 10 allowed.
            if (need.bytes > uint64_t(width) * height * 4 + need.rows)
                return refused(shape, "more than four bytes a pixel");
            header = true;
        } else if (type == "IDAT") {
            // Points into the file's bytes without copying them, so b must stay unchanged until
            // the inflating is done.
            imageData.emplace_back(b.data() + data, length);
        } else if (type == "IEND") {
            break;
        }
        pos = data + length + 4; // past the CRC
    }
    if (!header) return refused(shape, "no header chunk");
    if (imageData.empty()) return refused(shape, "no image data");
    std::string problem = inflatedSizeProblem(imageData, need.bytes, deadline);
    return problem.empty() ? shape : refused(shape, problem);
}

// --- JPEG --------------------------------------------------------------------------------------

bool isFrameMarker(unsigned marker) {
    // C4, C8 and CC lie in the same range but start no frame: they are Huffman tables, a reserved
    // marker and arithmetic coding conditioning.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The first byte past a scan's entropy-coded data: stuffed zeros, restarts and fill bytes
// belong to the scan.
size_t pastEntropyData(const std::string& b, size_t i) {
    for (;;) {
        // i may equal the size here; the search then covers no bytes and the end is returned.
        const void* ff = std::memchr(b.data() + i, 0xFF, b.size() - i);
        if (!ff) return b.size();
        i = size_t(static_cast<const char*>(ff) - b.data());
        if (i + 1 >= b.size()) return b.size();
        const unsigned next = byteAt(b, i + 1);
        // In 12 FF 00 34 FF D9 the FF at offset 1 is data and is skipped with its zero, and the
        // result is 4. After FF FF the step is a single byte, because the second FF may begin a
        // marker.
        if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) i += 2;
        else if (next == 0xFF) i += 1;
        else return i;
    }
}

PictureShape inspectJpeg(const std::string& b, const PictureLimits& limits, PictureStructure::Deadline deadline) {
    PictureShape shape;
    shape.kind = PictureKind::Jpeg;
    // Past the two-byte start marker that inspect has matched.
    size_t i = 2;
    int scans = 0;
    bool frame = false;
    while (i < b.size()) {
        if (std::chrono::steady_clock::now() > deadline) return refused(shape, "took too long to read");
        if (byteAt(b, i) != 0xFF) return refused(shape, "no marker where one must be");
        while (i < b.size() && byteAt(b, i) == 0xFF) ++i; // fill bytes
        if (i >= b.size()) break;
        const unsigned marker = byteAt(b, i++);
        if (marker == 0xD9) break; // end of image
        // These markers stand alone; reading a length after them would take the next marker's
        // bytes for one.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (i + 2 > b.size()) return refused(shape, "a segment runs past the end");
        const size_t length = be16(b, i);
        // The length counts its own two bytes, so less than 2 is malformed, and i still points at
        // it.
        if (length < 2 || length > b.size() - i) return refused(shape, "a segment runs past the end");
        if (isFrameMarker(marker)) {
            if (frame) return refused(shape, "more than one frame");
            // Eight bytes hold the length, precision, height, width and component count, so the
            // size fields below lie inside the segment.
            if (length < 8) return refused(shape, "a frame header too short");
            // Height is stored before width, after the length and one byte of precision.
            const uint32_t height = be16(b, i + 3), width = be16(b, i + 5);
            if (!sideWithin(width, limits) || !sideWithin(height, limits))
                return refused(shape, "size " + std::to_string(width) + "x" + std::to_string(height) + " out of bounds");
            shape.width = int(width);
            shape.height = int(height);
            frame = true;
        } else if (marker == 0xDA) {
            if (!frame) return refused(shape, "a scan before the frame header");
            // A progressive JPEG may carry many scans, each another pass over the picture for a
            // decoder, so a small file could otherwise cost a great deal of time.
            if (++scans > limits.maxJpegScans)
                return refused(shape, "more than " + std::to_string(limits.maxJpegScans) + " scans");
            // The segment's length covers the scan header alone. The coded data after it has no
            // stored length, so its end is found by looking for the next marker.
            i = pastEntropyData(b, i + length);
            continue;
        }
        i += length;
    }
    // Also reached when the file stops without an end marker; one frame and at least one scan are
    // enough to pass.
    if (!frame || scans == 0) return refused(shape, "no frame or no scan");
    return shape;
}

} // namespace

PictureShape PictureStructure::inspect(const std::string& bytes, const PictureLimits& limits, Deadline deadline) {
    if (bytes.size() >= 8 && bytes.compare(0, 8, kPngSignature, 8) == 0) return inspectPng(bytes, limits, deadline);
    if (bytes.size() >= 4 && byteAt(bytes, 0) == 0xFF && byteAt(bytes, 1) == 0xD8)
        return inspectJpeg(bytes, limits, deadline);
    return refused(PictureShape{}, "neither a PNG nor a JPEG");
}

} // namespace eng
