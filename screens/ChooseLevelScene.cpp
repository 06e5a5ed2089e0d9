#include "screens/ChooseLevelScene.h"

#include "engine/render/TextureCache.h"
#include "screens/ChooseLevelLayer.h"
#include "screens/MapScenery.h"

eng::Ptr<ChooseLevelScene> ChooseLevelScene::create() { return eng::createWith<ChooseLevelScene>(); }

void ChooseLevelScene::prefetchPictures() {
    auto* cache = eng::TextureCache::getInstance();
    for (const char* picture : {"level/level.png", "level/confirm.png", MapScenery::kSeaPicture}) cache->prefetch(picture);
}

bool ChooseLevelScene::init() {
    if (!Scene::init()) return false;
    resources_.addAtlas("level/level.plist", "level/level.png");
    resources_.addAtlas("level/confirm.plist", "level/confirm.png");
    auto layer = ChooseLevelLayer::create();
    if (!layer) return false;
    addChild(layer);
    return true;
}
