#pragma once
// MenuScene: the main menu's scene and its sheets.

#include "engine/scene/Scene.h"
#include "ui/SceneResources.h"

class MenuScene : public eng::Scene {
public:
    static eng::Ptr<MenuScene> create();
    bool init() override;

private:
    SceneResources resources_;
};
