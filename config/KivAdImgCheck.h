#pragma once
// KivAdImgCheck: whether downloaded bytes may be kept as a house-advertisement picture — a PNG
// or JPEG within the size limits whose decoding costs a bounded amount of work and time (see
// eng::PictureStructure), and that then decodes. Any thread: the pictures' own thread runs it.

#include "engine/render/BoundedPicture.h"

#include <cstddef>
#include <string>

class KivAdImgCheck {
public:
    static constexpr size_t kMaxBytes = 2u << 20;
    static constexpr int kMaxSide = 2048;
    static constexpr int kMaxJpegScans = 100;
    static constexpr double kMaxSeconds = 2;

    // The decoded picture, or an empty one that says why it was refused.
    static eng::BoundedPicture check(const std::string& bytes);
    static bool isAcceptable(const std::string& bytes) { return check(bytes).ok(); }
};
