#pragma once
// The girl's frame-based skeleton: its frame list and its JSON.

#include <string>
#include <vector>

#include "Manifest.h"

namespace assetgen {

// Frame names are "<stem of the json>_<animation>_<i>.png".
std::vector<FrameSpec> skeletonFrames(const SkeletonSpec& spec);
std::string skeletonJson(const SkeletonSpec& spec);

} // namespace assetgen
