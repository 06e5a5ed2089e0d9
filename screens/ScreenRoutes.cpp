#include "screens/ScreenRoutes.h"

#include "engine/platform/Director.h"
#include "screens/ChooseLevelScene.h"
#include "ui/PanelActions.h"

void installScreenRoutes() {
    PanelActions::Routes routes;
    // No store screen yet: the panels say why nothing happened.
    routes.openCoinStore = [] { return false; };
    routes.showLevelMap = [] { eng::Director::getInstance()->replaceScene(ChooseLevelScene::create()); };
    PanelActions::setRoutes(std::move(routes));
}
