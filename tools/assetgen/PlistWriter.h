#pragma once
// Property-list output: sprite atlases and particle systems.

#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct AtlasFrame {
    std::string name;
    int x = 0, y = 0, w = 0, h = 0;
};

std::string atlasPlist(const std::vector<AtlasFrame>& frames, const std::string& textureFile, int w, int h);

// Values that look like numbers become <real>/<integer>, true/false become booleans, the rest strings.
std::string particlePlist(const std::vector<std::pair<std::string, std::string>>& values);

// Escapes &, <, > and quotes for XML text.
std::string xmlEscape(const std::string& text);

// Writes text to path atomically (temporary file, then rename).
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);

} // namespace assetgen
