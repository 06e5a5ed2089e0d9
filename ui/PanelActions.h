#pragma once
// PanelActions: what the in-play panels do beyond their own layout — a toast by text key, the
// way to the coin store when coins are short, and leaving play for the level map. The store
// and the map are screens; they install their routes here so that panels never include them.

#include <functional>
#include <string>

namespace PanelActions {

// Where the panels can send the player; the front end fills these in at launch.
struct Routes {
    std::function<bool()> openCoinStore;  // opens the store over the running scene
    std::function<void()> showLevelMap;   // replaces the running scene with the level map
    std::function<void()> prefetchLevelMap; // starts decoding the map's pictures ahead
};

// Installs the routes (replacing any earlier ones).
void setRoutes(Routes routes);

// Shows the localised text under `key` through the host's toast.
void toast(const std::string& key);

// Opens the coin store over the running scene (TAG_STORE_PANEL, z-order 2); false when the
// game has no store to open, so the caller can say why nothing happened.
bool openCoinStore();

// Sends the player to the level map; with `enterLevelDirectly` the map opens the current
// level's briefing by itself.
void leaveToLevelMap(bool enterLevelDirectly);

// The map comes next: its pictures may decode while the current screen still shows.
void prefetchLevelMap();

// The player's coins.
int coins();

} // namespace PanelActions
