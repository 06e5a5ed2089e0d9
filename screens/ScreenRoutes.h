#pragma once
// The routes the in-play panels take into the front end (the level map, the coin store).

// Installs them into PanelActions; the launch and the test harness call it.
void installScreenRoutes();
