#pragma once
// SplashLayer: the splash's loading bar; when it is full the game moves on. It listens to
// neither touches nor keys, so the back key does nothing here.

#include "engine/scene/Layer.h"

class SplashLayer : public eng::Layer {
public:
    static eng::Ptr<SplashLayer> create();
    bool init() override;

    void onFinishLoading();
};
