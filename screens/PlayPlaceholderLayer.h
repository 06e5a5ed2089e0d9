#pragma once
// PlayPlaceholderLayer: stands in for the play screen's layer while that is being written, so
// the scene flow can be walked into play. It shows the play background and does nothing else.
// Remove it once gameplay/play/GameLayer.h exists.

#include "engine/scene/Layer.h"

class PlayPlaceholderLayer : public eng::Layer {
public:
    static eng::Ptr<PlayPlaceholderLayer> create();
    bool init() override;
};
