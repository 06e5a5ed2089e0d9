/*
 * Hands the shared panels functions that open the coin store, switch to the level map and prefetch
 * its pictures, and connects the setting switches to the tutorial's tips setting.
 */
#include "screens/ScreenRoutes.h"

#include "engine/platform/Director.h"
#include "guide/GuideTipsSetting.h"
#include "screens/ChooseLevelScene.h"
#include "screens/StoreLayer.h"
#include "ui/PanelActions.h"
#include "ui/SettingSwitches.h"

void installScreenRoutes() {
    PanelActions::Routes routes;
    routes.openCoinStore = [] {
        StoreLayer::showOnRunningScene();
        return true;
    };
    routes.showLevelMap = [] { eng::Director::getInstance()->replaceScene(ChooseLevelScene::create()); };
    routes.prefetchLevelMap = [] { ChooseLevelScene::prefetchPictures(); };
    PanelActions::setRoutes(std::move(routes));
    SettingSwitches::setTipsSetting(guideTipsSetting());
}
