#pragma once
// PictureStructure: reads a PNG or JPEG from outside (a download) far enough to know what
// decoding it will cost, without decoding it. A PNG's image data is inflated and counted (never
// kept) against what its rows need; a JPEG's markers are walked and its scans counted. Pure
// code on the given bytes: safe on any thread.

#include <chrono>
#include <cstddef>
#include <string>

namespace eng {

struct PictureLimits {
    int maxSide = 2048;        // pixels, each of width and height
    int maxJpegScans = 100;    // a progressive JPEG costs a pass over the picture per scan
    double maxSeconds = 2;     // for the whole check, decoding included
};

enum class PictureKind { Unknown, Png, Jpeg };

struct PictureShape {
    PictureKind kind = PictureKind::Unknown;
    int width = 0, height = 0;
    std::string refusal; // why it may not be decoded; empty when it may
    bool acceptable() const { return refusal.empty(); }
};

class PictureStructure {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    // The kind and size of `bytes`, refused unless: PNG or JPEG; width and height 1..maxSide; a
    // PNG's image data inflating to exactly what its rows need (at most width × height × 4 bytes
    // plus one filter byte a row); a JPEG of at most maxJpegScans scans; read before `deadline`.
    static PictureShape inspect(const std::string& bytes, const PictureLimits& limits, Deadline deadline);
};

} // namespace eng
