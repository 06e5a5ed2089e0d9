/*
 * Prepares the pictures for the level map and then builds its single layer. The scene holds the
 * atlases through resources_, while the layer does the rest of the work.
 */
#include "screens/ChooseLevelScene.h"

#include "engine/render/TextureCache.h"
#include "screens/ChooseLevelLayer.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/MapScenery.h"

eng::Ptr<ChooseLevelScene> ChooseLevelScene::create() { return eng::createWith<ChooseLevelScene>(); }

void ChooseLevelScene::prefetchPictures() {
    auto* cache = eng::TextureCache::getInstance();
    for (const char* picture :
         {"level/level.png", "level/confirm.png", MapScenery::kSeaPicture, LevelConfirmLayer::kBackground})
        cache->prefetch(picture);
}

bool ChooseLevelScene::init() {
    if (!Scene::init()) return false;
    // The briefing may open by itself a moment after the map: its frame decodes meanwhile.
    prefetchPictures();
    // Both atlases are added before the layer is created, because the layer asks for its frames by
    // name during its own init.
    resources_.addAtlas("level/level.plist", "level/level.png");
    resources_.addAtlas("level/confirm.plist", "level/confirm.png");
    auto layer = ChooseLevelLayer::create();
    // A layer that fails to build fails the scene too, instead of leaving an empty one.
    if (!layer) return false;
    addChild(layer);
    return true;
}
