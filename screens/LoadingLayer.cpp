#include "screens/LoadingLayer.h"

#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivTextureManager.h"
#include "panels/GameOverLayer.h"
#include "platform/PlatformHandler.h"
#include "screens/GameScene.h"
#include "screens/LoadingAnimationLayer.h"
#include "screens/PlayResources.h"
#include "ui/PromptLayer.h"

namespace {
constexpr const char* kLoadAheadKey = "LoadingLayer.loadAhead";
} // namespace

eng::Ptr<LoadingLayer> LoadingLayer::create() { return eng::createWith<LoadingLayer>(); }

bool LoadingLayer::init() {
    if (!Layer::init()) return false;
    LoadingAnimationLayer::addLoadingScreen(this, [this] { onFinish(); });
    // The play screen's pictures decode while the loading screen shows (in the window and the page).
    auto* cache = eng::TextureCache::getInstance();
    sheets_.assign(PlayResources::kAtlases.begin(), PlayResources::kAtlases.end());
    if (const PlayResources::Atlas* pet = PlayResources::petAtlas(LevelData::getInstance()->getCurrentPetIndex()))
        sheets_.push_back(*pet);
    for (const auto& sheet : sheets_) cache->prefetch(sheet.image);
    for (const char* picture : PlayResources::kPictures) cache->prefetch(picture);
    // One piece a frame: all of it in the frame that opens play would be a long one.
    schedule([this](float) {
        if (!loadAhead()) unschedule(kLoadAheadKey);
    }, kLoadAheadKey);
    return true;
}

void LoadingLayer::onExit() {
    Layer::onExit();
    if (finished_) return;
    // Left before play: the sheets it counted go back.
    auto* textures = KivTextureManager::getInstance();
    for (size_t i = 0; i < sheetsLoaded_; ++i) textures->removeTextureByPlistFile(sheets_[i].plist, sheets_[i].image);
    sheetsLoaded_ = 0;
}

bool LoadingLayer::loadAhead() {
    if (sheetsLoaded_ < sheets_.size()) {
        const PlayResources::Atlas& sheet = sheets_[sheetsLoaded_++];
        KivTextureManager::getInstance()->addTextureByPlistFile(sheet.plist, sheet.image);
        return true;
    }
    if (!advertisementLoaded_) {
        // The result panel asks for one in the frame it opens.
        advertisementLoaded_ = true;
        PlatformHandler::loadInterstitial();
        return true;
    }
    return false;
}

void LoadingLayer::onFinish() {
    unschedule(kLoadAheadKey);
    while (sheetsLoaded_ < sheets_.size()) loadAhead();
    finished_ = true;
    // Looks the split frames up once, so a missing one shows before play starts.
    for (const char* colour : {"pink", "red", "green", "yellow", "purple"}) {
        KivAnimationManager::getAnimationByName(std::string(colour) + "_split", 2, 0.1f);
    }
    // The result panel's frame and digits (the frame by then long given back by the briefing),
    // and the smaller panels', decode during play.
    for (const char* picture : GameOverLayer::kPictures) eng::TextureCache::getInstance()->prefetch(picture);
    eng::TextureCache::getInstance()->prefetch(PromptLayer::kBackground);
    eng::Director::getInstance()->replaceScene(GameScene::create());
}
