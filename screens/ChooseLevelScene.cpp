#include "screens/ChooseLevelScene.h"

#include "screens/ChooseLevelLayer.h"

eng::Ptr<ChooseLevelScene> ChooseLevelScene::create() { return eng::createWith<ChooseLevelScene>(); }

bool ChooseLevelScene::init() {
    if (!Scene::init()) return false;
    resources_.addAtlas("level/level.plist", "level/level.png");
    resources_.addAtlas("level/confirm.plist", "level/confirm.png");
    auto layer = ChooseLevelLayer::create();
    if (!layer) return false;
    addChild(layer);
    return true;
}
