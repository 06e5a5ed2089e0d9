#include "screens/LoadingLayer.h"

#include "engine/platform/Director.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivTextureManager.h"
#include "screens/GameScene.h"
#include "screens/LoadingAnimationLayer.h"
#include "screens/PlayResources.h"

eng::Ptr<LoadingLayer> LoadingLayer::create() { return eng::createWith<LoadingLayer>(); }

bool LoadingLayer::init() {
    if (!Layer::init()) return false;
    LoadingAnimationLayer::addLoadingScreen(this, [this] { onFinish(); });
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
    eng::Director::getInstance()->replaceScene(GameScene::create());
}
