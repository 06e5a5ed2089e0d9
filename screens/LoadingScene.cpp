#include "screens/LoadingScene.h"

#include "screens/LoadingLayer.h"

eng::Ptr<LoadingScene> LoadingScene::create() { return eng::createWith<LoadingScene>(); }

bool LoadingScene::init() {
    if (!Scene::init()) return false;
    resources_.addAtlas("loading/loading.plist", "loading/loading.png");
    resources_.addPicture("loading/bg_loading.png");
    auto layer = LoadingLayer::create();
    if (!layer) return false;
    addChild(layer);
    return true;
}
