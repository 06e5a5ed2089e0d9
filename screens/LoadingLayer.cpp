#include "screens/LoadingLayer.h"

#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivTextureManager.h"
#include "screens/GameScene.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/LoadingAnimationLayer.h"
#include "screens/PlayResources.h"
#include "ui/PromptLayer.h"

eng::Ptr<LoadingLayer> LoadingLayer::create() { return eng::createWith<LoadingLayer>(); }

bool LoadingLayer::init() {
    if (!Layer::init()) return false;
    LoadingAnimationLayer::addLoadingScreen(this, [this] { onFinish(); });
    // The play screen's pictures decode while the loading screen shows (in the window and the page).
    auto* cache = eng::TextureCache::getInstance();
    for (const auto& atlas : PlayResources::kAtlases) cache->prefetch(atlas.image);
    if (const PlayResources::Atlas* pet = PlayResources::petAtlas(LevelData::getInstance()->getCurrentPetIndex()))
        cache->prefetch(pet->image);
    for (const char* picture : PlayResources::kPictures) cache->prefetch(picture);
    return true;
}

void LoadingLayer::onFinish() {
    auto* textures = KivTextureManager::getInstance();
    for (const auto& atlas : PlayResources::kAtlases) textures->addTextureByPlistFile(atlas.plist, atlas.image);
    // Looks the split frames up once, so a missing one shows before play starts.
    for (const char* colour : {"pink", "red", "green", "yellow", "purple"}) {
        KivAnimationManager::getAnimationByName(std::string(colour) + "_split", 2, 0.1f);
    }
    if (const PlayResources::Atlas* pet = PlayResources::petAtlas(LevelData::getInstance()->getCurrentPetIndex())) {
        textures->addTextureByPlistFile(pet->plist, pet->image);
    }
    // The result panel's frame, by then long given back by the briefing, and the smaller panels'
    // decode during play.
    for (const char* picture : {LevelConfirmLayer::kBackground, PromptLayer::kBackground})
        eng::TextureCache::getInstance()->prefetch(picture);
    eng::Director::getInstance()->replaceScene(GameScene::create());
}
