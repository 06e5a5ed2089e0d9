#pragma once
// GameScene: the play scene, with a physics world (gravity 980 points/s² downwards) for the
// falling bubbles. The loading screen loaded its sheets; this scene gives them back, with the
// sheet of the pet it was built for.

#include "engine/scene/Scene.h"
#include "ui/SceneResources.h"

class GameScene : public eng::Scene {
public:
    static constexpr float kGravity = -980.0f;

    static eng::Ptr<GameScene> create();
    bool init() override;

private:
    SceneResources resources_;
};
