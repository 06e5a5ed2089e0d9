#pragma once
// ChooseLevelLayer: the level map — 70 level buttons on a winding path in one tall vertical
// scroll view, with waves, islands, drifting clouds and six star boxes. On stage it scrolls to
// the current level (touches blocked meanwhile), plays a newly opened level's unlock animation
// once and may open the current level's briefing by itself.

#include "engine/scene/Layer.h"

class ChooseLevelLayer : public eng::Layer {
public:
    static eng::Ptr<ChooseLevelLayer> create();
    bool init() override;
};
