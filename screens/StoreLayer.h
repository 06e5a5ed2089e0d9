#pragma once
// StoreLayer: the coin store (five coin packs bought through the host).

#include "engine/scene/Layer.h"
#include "kit/KeyBackListener.h"

class StoreLayer : public eng::Layer, public KeyBackListener {
public:
    static eng::Ptr<StoreLayer> create();
    bool init() override;
    void keyBackHandler() override;
};
