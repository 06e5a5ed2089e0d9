/*
 * Clears the game's shared managers through their own static calls, one after another and starting
 * with the player record, so a pointer taken from getInstance earlier must not be kept across this
 * call.
 */
#include "screens/GameSingletons.h"

#include "config/KivBtnAdManager.h"
#include "config/KivChannelData.h"
#include "config/KivConfigManager.h"
#include "config/KivDialogAdManager.h"
#include "config/KivInterstitialManager.h"
#include "config/WatchAdsManager.h"
#include "gameplay/level/LevelData.h"
#include "guide/GuideManager.h"
#include "kit/KivSoundEngine.h"
#include "kit/KivTextManager.h"
#include "kit/KivWaitingLayer.h"
#include "kit/KivTextureManager.h"
#include "platform/KivGameUtils.h"
#include "progress/GameData.h"

void resetGameSingletons() {
    GameData::releaseInstance();
    KivTextManager::releaseInstance();
    KivSoundEngine::releaseInstance();
    WatchAdsManager::releaseInstance();
    KivConfigManager::releaseInstance();
    KivDialogAdManager::releaseInstance();
    KivInterstitialManager::releaseInstance();
    KivBtnAdManager::releaseInstance();
    KivChannelData::releaseInstance();
    KivGameUtils::reset();
    // The waiting layer is cleared through its purchase-failure call, not through a
    // releaseInstance like most of its neighbours.
    KivWaitingLayer::purchaseDisFail();
    LevelData::releaseInstance();
    GuideManager::releaseInstance();
    KivTextureManager::releaseInstance();
}
