/*
 * Gives panels shared calls for showing a text by key, opening the coin store, leaving for the
 * level map and reading the player's coins.
 */
#include "panels/PanelActions.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "kit/KivTextManager.h"
#include "platform/KivPlatformHandler.h"
#include "progress/GameData.h"
#include "screens/ChooseLevelScene.h"
#include "screens/PanelTags.h"

#if __has_include("screens/StoreLayer.h")
#include "screens/StoreLayer.h"
#endif

namespace PanelActions {

void toast(const std::string& key) { KivPlatformHandler::showToast(KivTextManager::getStringByName(key)); }

// True means the store is attached to the running scene. False covers no running scene, a failed
// create and a build without the StoreLayer header, so a caller can show a toast instead.
bool openCoinStore() {
#if __has_include("screens/StoreLayer.h")
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return false;
    auto store = StoreLayer::create();
    if (!store) return false;
    scene->addChild(store, Z_STORE_PANEL, TAG_STORE_PANEL);
    return true;
#else
    return false;
#endif
}

void leaveToLevelMap(bool enterLevelDirectly) {
    // Set before ChooseLevelScene is created, so the flag is in place from the new scene's first
    // step. Passing false leaves any earlier value as it was.
    if (enterLevelDirectly) GameData::getInstance()->setEnterLevelDirectly(true);
    eng::Director::getInstance()->replaceScene(ChooseLevelScene::create());
}

int coins() { return static_cast<int>(GameData::getInstance()->getPlayerMoney().getValue()); }

} // namespace PanelActions
