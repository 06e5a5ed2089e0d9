/*
 * Forwards the panels' requests to the installed routes or to the game's shared services. Until a
 * route is installed, opening the store returns false and the map calls skip navigation.
 */
#include "ui/PanelActions.h"

#include "kit/KivTextManager.h"
#include "platform/KivPlatformHandler.h"
#include "progress/GameData.h"

#include <utility>

namespace PanelActions {
namespace {
Routes& routes() {
    static Routes installed;
    return installed;
}
} // namespace

void setRoutes(Routes next) { routes() = std::move(next); }

void toast(const std::string& key) { KivPlatformHandler::showToast(KivTextManager::getStringByName(key)); }

bool openCoinStore() { return routes().openCoinStore ? routes().openCoinStore() : false; }

void leaveToLevelMap(bool enterLevelDirectly) {
    // Set before the route runs, so a map built during that call can already see it.
    if (enterLevelDirectly) GameData::getInstance()->setEnterLevelDirectly(true);
    if (routes().showLevelMap) routes().showLevelMap();
}

void prefetchLevelMap() {
    if (routes().prefetchLevelMap) routes().prefetchLevelMap();
}

int coins() { return static_cast<int>(GameData::getInstance()->getPlayerMoney().getValue()); }

} // namespace PanelActions
