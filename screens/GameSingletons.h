#pragma once
// resetGameSingletons: forgets every singleton of the game, so the next use builds it afresh
// from the store and the assets (a new session in tests, a reload of the record). Each
// singleton's owner adds its reset to GameSingletons.cpp.

void resetGameSingletons();
