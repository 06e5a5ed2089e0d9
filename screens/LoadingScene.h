#pragma once
// LoadingScene: the one-second screen between the briefing and play.

#include "engine/scene/Scene.h"
#include "ui/SceneResources.h"

class LoadingScene : public eng::Scene {
public:
    static eng::Ptr<LoadingScene> create();
    // Starts decoding this screen's pictures ahead (in the window and the page; see TextureCache::prefetch).
    static void prefetchPictures();
    bool init() override;

private:
    SceneResources resources_;
};
