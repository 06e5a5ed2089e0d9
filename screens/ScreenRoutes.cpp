/*
 * Binds the coin store to a layer on the running scene and the level map to a change of scene,
 * then hands both to PanelActions.
 */
#include "screens/ScreenRoutes.h"

#include "engine/platform/Director.h"
#include "screens/ChooseLevelScene.h"
#include "screens/StoreLayer.h"
#include "ui/PanelActions.h"

void installScreenRoutes() {
    PanelActions::Routes routes;
    routes.openCoinStore = [] {
        StoreLayer::showOnRunningScene();
        return true;
    };
    routes.showLevelMap = [] { eng::Director::getInstance()->replaceScene(ChooseLevelScene::create()); };
    PanelActions::setRoutes(std::move(routes));
}
