/*
 * Turns a skeleton description into the list of frames to paint and the JSON that plays them. Both
 * walk the same animations and frame counts and get names from one helper, so the JSON refers to
 * exactly the frames in the list.
 */
#include "SkeletonWriter.h"

#include <filesystem>
#include <sstream>

namespace assetgen {

namespace {

std::string frameName(const SkeletonSpec& spec, const AnimationSpec& a, int i) {
    // For a json path ending in girl.json, animation idle and index 0 this gives girl_idle_0.png.
    // The folder is dropped, so specs with equal stems and animation names would produce equal
    // frame names.
    return std::filesystem::path(spec.json).stem().string() + "_" + a.name + "_" + std::to_string(i) + ".png";
}

} // namespace

std::vector<FrameSpec> skeletonFrames(const SkeletonSpec& spec) {
    std::vector<FrameSpec> frames;
    for (const AnimationSpec& a : spec.animations) {
        for (int i = 0; i < a.frames; ++i) {
            FrameSpec f;
            f.name = frameName(spec, a, i);
            f.w = spec.w;
            f.h = spec.h;
            f.painter = spec.painter;
            f.args = {a.name};
            f.index = i;
            f.count = a.frames;
            f.where = spec.where;
            frames.push_back(f);
        }
    }
    return frames;
}

std::string skeletonJson(const SkeletonSpec& spec) {
    std::ostringstream o;
    o << "{\n  \"atlas\": \"" << spec.atlasName << "\",\n  \"anchor\": [0.5, 0.0],\n  \"animations\": {\n";
    for (size_t k = 0; k < spec.animations.size(); ++k) {
        const AnimationSpec& a = spec.animations[k];
        o << "    \"" << a.name << "\": { \"frameDuration\": " << a.frameDuration << ", \"frames\": [";
        for (int i = 0; i < a.frames; ++i) o << (i ? ", " : "") << "\"" << frameName(spec, a, i) << "\"";
        o << "] }" << (k + 1 < spec.animations.size() ? "," : "") << "\n";
    }
    o << "  }\n}\n";
    return o.str();
}

} // namespace assetgen
