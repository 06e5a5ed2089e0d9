#pragma once
// The routes the in-play panels take into the front end (the level map, the coin store), and
// the tutorial's tips setting that the shared setting switches store through.

// Installs them all; the launch and the test harness call it.
void installScreenRoutes();
