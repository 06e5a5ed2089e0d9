#include "screens/BubbleApp.h"

#include "config/KivConfigManager.h"
#include "engine/platform/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "kit/KivTextManager.h"
#include "kit/KivTextureManager.h"
#include "platform/KivGameUtils.h"
#include "platform/KivPlatformHandler.h"
#include "platform/PlatformHandler.h"
#include "progress/GameData.h"
#include "screens/ChooseLevelScene.h"
#include "screens/MenuLayer.h"
#include "screens/SaveFailureNotice.h"
#include "screens/ScreenRoutes.h"
#include "screens/SplashScene.h"

#include <cstdlib>

namespace {

std::string settingOr(const std::string& given, const char* variable, const char* fallback) {
    if (!given.empty()) return given;
    const char* value = std::getenv(variable);
    return value && *value ? value : fallback;
}

// Share target 2 is the timeline (1 would be a single chat).
constexpr int kShareToTimeline = 2;

} // namespace

std::string BubbleApp::getConfigUrl() const {
    std::string url = settingOr(configUrl_, "BUBBLE_CONFIG_URL", kDefaultConfigUrl);
    // A bare server address ("http://127.0.0.1:8000") means the document at its usual path.
    size_t scheme = url.find("://");
    if (scheme != std::string::npos && url.find('/', scheme + 3) == std::string::npos) url += KivConfigManager::kConfigPath;
    return url;
}

std::string BubbleApp::getShareUrl() { return settingOr("", "BUBBLE_SHARE_URL", kDefaultShareUrl); }

bool BubbleApp::onLaunch() {
    auto* director = eng::Director::getInstance();
    // The whole design area is shown at one scale, with bars where the window's shape differs.
    director->setDesignResolutionSize(eng::Director::kDesignWidth, eng::Director::kDesignHeight);
    director->setAnimationInterval(eng::Director::kDefaultAnimationInterval);
    KivConfigManager* config = KivConfigManager::getInstance();
    config->initWithConfigUrl(getConfigUrl());
    config->setExtraRewardCallback(KivGameUtils::receiveExtraReward);
    if (PlatformHandler::isSupportWX()) config->setShareCallback(shareCallback);
    KivPlatformHandler::initGameCenter();
    installScreenRoutes();
    SaveFailureNotice::install();
    // The texts load now rather than in the frame that first shows one (a briefing opening).
    KivTextManager::getInstance();

    if (startLevel_ >= 0) {
        // Straight to a briefing: the map opens the current level's briefing by itself.
        GameData* record = GameData::getInstance();
        record->setCurrentLevel(startLevel_);
        record->setEnterLevelDirectly(true);
        // The splash is skipped, and with it the load of the prompt sheet every panel draws from.
        KivTextureManager::getInstance()->addTextureByPlistFile("common/prompt.plist", "common/prompt.png");
        director->runWithScene(ChooseLevelScene::create());
        return true;
    }
    director->runWithScene(SplashScene::create());
    return true;
}

void BubbleApp::onEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    // A phone may end a hidden app without a word: the record is made durable now.
    GameData::getInstance()->saveNecessaryData();
    eng::UserDefault::getInstance()->flush();
}

void BubbleApp::onEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    // Time went by while hidden: hearts refill by the clock and a new day counts on the menu.
    GameData* record = GameData::getInstance();
    record->calculatePlayerHeartCount();
    record->dataChanged();
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene())
        for (const auto& child : scene->getChildren())
            if (auto* menu = dynamic_cast<MenuLayer*>(child.get())) menu->checkContinuousLogon();
}

void BubbleApp::shareCallback() {
    KivGameUtils::setShareReward(true);
    PlatformHandler::shareAppLinkToWX(getShareUrl(), kShareTitle, kShareDescription, kShareToTimeline);
}
