/*
 * Judges picture bytes in order of cost: total size, then the dimensions in the header, then a
 * full decode by the engine. The two header parsers each check their own signature, so they can be
 * tried in turn on the same bytes. They check lengths before reading, because the byte helpers do
 * not.
 */
#include "config/KivAdImgCheck.h"

#include "engine/render/Texture2D.h"

#include <vector>

namespace {
// The cast keeps bytes above 127 from turning negative where char is signed.
unsigned byteAt(const std::string& b, size_t i) { return static_cast<unsigned char>(b[i]); }
// High byte first: 0x02 0xEE gives 750.
unsigned be16(const std::string& b, size_t i) { return byteAt(b, i) << 8 | byteAt(b, i + 1); }
unsigned long be32(const std::string& b, size_t i) { return static_cast<unsigned long>(be16(b, i)) << 16 | be16(b, i + 2); }

bool pngSize(const std::string& b, int& width, int& height) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    // Twenty-four bytes reach just past the height, which starts at offset 20.
    if (b.size() < 24 || b.compare(0, 8, kSignature, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    unsigned long w = be32(b, 16), h = be32(b, 20);
    // Larger values would not fit the int results.
    if (w > 0x7fffffff || h > 0x7fffffff) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool jpegSize(const std::string& b, int& width, int& height) {
    if (b.size() < 4 || byteAt(b, 0) != 0xFF || byteAt(b, 1) != 0xD8) return false;
    size_t i = 2;
    while (i + 4 <= b.size()) {
        if (byteAt(b, i) != 0xFF) return false;
        unsigned marker = byteAt(b, i + 1);
        if (marker == 0xFF) { ++i; continue; }                  // fill byte
        // These markers carry no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) { i += 2; continue; }
        unsigned length = be16(b, i + 2);
        // The length includes its own two bytes, so a smaller value is malformed.
        if (length < 2) return false;
        // C4, C8 and CC lie in the frame range but do not start a frame, so they hold no
        // dimensions.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) return false;
            height = static_cast<int>(be16(b, i + 5));
            width = static_cast<int>(be16(b, i + 7));
            return true;
        }
        // A segment at offset 2 with length 16 puts the next marker at 20.
        i += 2 + length;
    }
    return false;
}
} // namespace

bool KivAdImgCheck::readSize(const std::string& bytes, int& width, int& height) {
    return pngSize(bytes, width, height) || jpegSize(bytes, width, height);
}

bool KivAdImgCheck::isAcceptable(const std::string& bytes) {
    int width = 0, height = 0;
    if (bytes.empty() || bytes.size() > kMaxBytes || !readSize(bytes, width, height)) return false;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;
    // The copy is at most kMaxBytes long, since the size was tested above.
    std::vector<unsigned char> data(bytes.begin(), bytes.end());
    return eng::Texture2D::createWithData(data) != nullptr;
}
