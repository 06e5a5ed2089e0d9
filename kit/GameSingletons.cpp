/*
 * Releases the game's shared objects together, so the sound switches and the texts are read again
 * on next use.
 */
#include "kit/GameSingletons.h"

#include "config/WatchAdsManager.h"
#include "kit/KivSoundEngine.h"
#include "kit/KivTextManager.h"
#include "platform/KivGameUtils.h"
#include "progress/GameData.h"

void resetGameSingletons() {
    GameData::releaseInstance();
    KivTextManager::releaseInstance();
    KivSoundEngine::releaseInstance();
    WatchAdsManager::releaseInstance();
    KivGameUtils::reset();
}
