/*
 * Shows a LoadingLayer over the loading atlas and background, which resources_ takes on first;
 * prefetchPictures() lets an earlier screen start decoding the same two pictures.
 */
#include "screens/LoadingScene.h"

#include "engine/render/TextureCache.h"
#include "screens/LoadingLayer.h"

namespace {
constexpr const char* kAtlasPlist = "loading/loading.plist";
constexpr const char* kAtlasImage = "loading/loading.png";
constexpr const char* kBackground = "loading/bg_loading.png";
} // namespace

eng::Ptr<LoadingScene> LoadingScene::create() { return eng::createWith<LoadingScene>(); }

void LoadingScene::prefetchPictures() {
    for (const char* picture : {kAtlasImage, kBackground}) eng::TextureCache::getInstance()->prefetch(picture);
}

bool LoadingScene::init() {
    if (!Scene::init()) return false;
    // Added before LoadingLayer::create(), whose animation looks up sprite frames by name during
    // init.
    resources_.addAtlas(kAtlasPlist, kAtlasImage);
    resources_.addPicture(kBackground);
    auto layer = LoadingLayer::create();
    if (!layer) return false;
    addChild(layer);
    return true;
}
