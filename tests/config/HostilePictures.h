#pragma once
// HostilePictures: pictures made by code, small to send, costly to decode the naive way — a PNG
// whose image data inflates far beyond what its header's rows need, a progressive JPEG of
// thousands of scans — and honest ones of the same makers to compare with.

#include <cstddef>
#include <cstdint>
#include <string>

namespace hostile {

// An 8-bit RGBA PNG of width × height whose image data inflates to `inflatedBytes` zeros
// (what its rows need is height × (1 + 4 × width)); `noise` fills them with random bytes instead,
// which do not compress.
std::string png(uint32_t width, uint32_t height, uint64_t inflatedBytes, bool noise = false);
// The bytes an honest width × height picture of png() inflates to.
inline uint64_t pngRowBytes(uint32_t width, uint32_t height) { return uint64_t(height) * (1 + 4ull * width); }
// A grey JPEG of width × height: baseline (one scan) when `scans` is 1, else progressive with
// its DC scan and scans - 1 AC scans, each over every block again.
std::string jpeg(int width, int height, int scans);

} // namespace hostile
