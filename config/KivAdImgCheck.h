#pragma once
// KivAdImgCheck: whether downloaded bytes may be kept as a house-advertisement picture — a
// PNG or JPEG that decodes, within the size limits. Dimensions are read from the header
// first, so a picture that claims to be enormous is refused before anything is allocated.

#include <cstddef>
#include <string>

class KivAdImgCheck {
public:
    static constexpr size_t kMaxBytes = 2u << 20;
    static constexpr int kMaxSide = 2048;

    static bool isAcceptable(const std::string& bytes);
    // Width and height from a PNG or JPEG header; false for anything else.
    static bool readSize(const std::string& bytes, int& width, int& height);
};
