#pragma once
// Character-map strips: one row of equal-width glyphs.

#include <string>
#include <vector>

#include "Image.h"
#include "Manifest.h"

namespace assetgen {

// The glyphs of a strip, one UTF-8 character each.
std::vector<std::string> splitGlyphs(const std::string& utf8);

Image drawStrip(const StripSpec& spec);

} // namespace assetgen
