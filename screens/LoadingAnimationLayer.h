#pragma once
// LoadingAnimationLayer: the one-second loading bar of the splash and the loading screen, with
// a runner that crosses the bar as it fills. Nothing depends on real loading progress: the
// finish callback runs when the bar is full.

#include "engine/scene/Layer.h"

#include <functional>

class LoadingAnimationLayer : public eng::Layer {
public:
    static constexpr float kDuration = 1.0f;

    static eng::Ptr<LoadingAnimationLayer> create();
    bool init() override;

    // Called once, when the bar is full; set it right after creating the layer.
    void setOnFinishCallback(std::function<void()> callback) { onFinish_ = std::move(callback); }

    // The splash and the loading screen: the background picture and this animation, finishing
    // into `onFinish`.
    static void addLoadingScreen(eng::Node* screen, std::function<void()> onFinish);

private:
    void finish();

    std::function<void()> onFinish_;
};
