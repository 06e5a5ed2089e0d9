#pragma once
// ChooseLevelScene: the level map, rebuilt from the player record every time it is built.

#include "engine/scene/Scene.h"
#include "ui/SceneResources.h"

class ChooseLevelScene : public eng::Scene {
public:
    static eng::Ptr<ChooseLevelScene> create();
    // Starts decoding the map's pictures ahead of the map (in the window and the page; see TextureCache::prefetch).
    static void prefetchPictures();
    bool init() override;

private:
    SceneResources resources_;
};
