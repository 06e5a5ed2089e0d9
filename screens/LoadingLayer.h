#pragma once
// LoadingLayer: the loading bar before play. When it is full it loads the play sheets (and the
// chosen pet's) and opens the play scene, which gives them back when it is destroyed.

#include "engine/scene/Layer.h"

class LoadingLayer : public eng::Layer {
public:
    static eng::Ptr<LoadingLayer> create();
    bool init() override;

    void onFinish();
};
