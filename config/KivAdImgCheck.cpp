/*
 * Checks the byte count before any decoding starts, then decodes under limits on side length, JPEG
 * scans and time.
 */
#include "config/KivAdImgCheck.h"

eng::BoundedPicture KivAdImgCheck::check(const std::string& bytes) {
    if (bytes.size() > kMaxBytes) return eng::BoundedPicture::refused("larger than " + std::to_string(kMaxBytes) + " bytes");
    eng::PictureLimits limits;
    limits.maxSide = kMaxSide;
    limits.maxJpegScans = kMaxJpegScans;
    limits.maxSeconds = kMaxSeconds;
    return eng::BoundedPicture::decode(bytes, limits);
}
