#pragma once
// The manifests under resources/assets/: readable line-based lists of what to draw.
//
//   atlas <folder/name.plist>                 frames below go into this atlas
//   frame <name.png> <w> <h> <painter> [args]  one frame
//   seq <prefix> <count> <w> <h> <painter> [args]   prefix_0.png ... prefix_<count-1>.png
//   text <name.png> <w> <h> <style> "<Chinese>" "<English>"   name.png and name_en.png
//   picture <path.png> <w> <h> <painter> [args]     a picture file of its own
//   strip <path.png> "<glyphs>" <glyph w> <glyph h> <style>   a character-map strip
//   particle <path.plist>  ... "<key> <value>" lines ...  end
//   skeleton <path.json> <atlas name> <w> <h> <painter>  ... "anim <name> <frames> <seconds>" ...  end
// '#' starts a comment; arguments with spaces go in double quotes.

#include <string>
#include <vector>

namespace assetgen {

struct FrameSpec {
    std::string name;
    int w = 0, h = 0;
    std::string painter;
    std::vector<std::string> args;
    int index = 0, count = 1;
    std::string where;   // manifest file and line, for messages
};

struct AtlasSpec {
    std::string plist;   // relative to the resources root
    std::vector<FrameSpec> frames;
};

struct StripSpec {
    std::string path;
    std::string glyphs;
    int glyphW = 0, glyphH = 0;
    std::string style;
    std::string where;
};

struct ParticleSpec {
    std::string path;
    std::vector<std::pair<std::string, std::string>> values;
    std::string where;
};

struct AnimationSpec {
    std::string name;
    int frames = 0;
    double frameDuration = 0.1;
};

struct SkeletonSpec {
    std::string json;
    std::string atlasName;   // relative to the json's folder
    int w = 0, h = 0;
    std::string painter;
    std::vector<AnimationSpec> animations;
    std::string where;
};

struct Manifest {
    std::vector<AtlasSpec> atlases;
    std::vector<FrameSpec> pictures;   // name = path of the file
    std::vector<StripSpec> strips;
    std::vector<ParticleSpec> particles;
    std::vector<SkeletonSpec> skeletons;
};

// Splits a line into tokens; quoted tokens keep their spaces, "\n" inside quotes is a line break.
std::vector<std::string> tokenize(const std::string& line);

// Reads one manifest file into m. Returns false with a message naming file and line.
bool readManifest(const std::string& path, Manifest& m, std::string& error);

// Reads every *.txt of a folder, in name order.
bool readManifestFolder(const std::string& folder, Manifest& m, std::string& error);

} // namespace assetgen
