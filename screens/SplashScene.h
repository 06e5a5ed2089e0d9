#pragma once
// SplashScene: the first scene. It loads the loading sheet and its background for itself and
// the prompt sheet for the rest of the run (every later panel draws from it).

#include "engine/scene/Scene.h"
#include "ui/SceneResources.h"

class SplashScene : public eng::Scene {
public:
    static eng::Ptr<SplashScene> create();
    bool init() override;

private:
    SceneResources resources_;
};
