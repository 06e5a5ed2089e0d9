#pragma once
// SaveFailureNotice: the moment a save fails, whatever screen is up, the "progress cannot be
// saved" band shows near the top of it for a few seconds (over panels, under host dialogs), so
// the player need not wait for the next menu to learn it. Installed once at launch.

#include "engine/scene/Scene.h"

class SaveFailureNotice {
public:
    static constexpr int kTag = 1044790;
    static constexpr int kZOrder = 5; // over panels and the guide, under host dialogs
    static constexpr float kSeconds = 6;

    // Makes the store call show() whenever a flush fails after saves had worked.
    static void install();
    // Puts the band on `scene` (the running scene when null), or restarts its time there.
    static void show(eng::Scene* scene = nullptr);
};
