#pragma once
// PlaySession: one level on a fresh headless play scene, for the bot, replays and benchmarks.
// It loads the play sheets, sets the level and pet, seeds rand() and shows the play scene on
// the harness; the tutorial is switched off so nothing but the game takes the touches.

#include "engine/testing/Harness.h"

class GameLayer;

namespace PlaySession {

// Level index 0-69; pet −1 for none. Null when the play screen could not be built.
GameLayer* open(eng::testing::Harness& harness, int levelIndex, int pet, unsigned seed);

} // namespace PlaySession
