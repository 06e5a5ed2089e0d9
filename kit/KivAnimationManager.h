#pragma once
// KivAnimationManager: frame animations from numbered frame names ("<name>_0.png",
// "<name>_1.png", ...). Each call returns a new animation that no one owns yet.

#include "engine/action/Animation.h"

#include <string>

class KivAnimationManager {
public:
    // Frames from the sprite-frame cache (their atlas added beforehand), one loop.
    static eng::Ptr<eng::Animation> getAnimationByName(const std::string& name, int frameCount, float delay);
    // Frames from picture files of the same names; the sprite keeps the last frame.
    static eng::Ptr<eng::Animation> getAnimationByNameFromPic(const std::string& name, int frameCount, float delay);
    // The prefix is the first frame's name up to its last '_' ("magnet_bubble_0.png").
    static eng::Ptr<eng::Animation> getAnimationByFirstFrameName(const std::string& firstFrameName, int frameCount,
                                                                 float delay);

    // "<name>_<i>.png", cut to 63 bytes like the fixed buffer frame names are formed in.
    static std::string frameName(const std::string& name, int i);
};
