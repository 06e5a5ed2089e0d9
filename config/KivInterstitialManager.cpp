#include "config/KivInterstitialManager.h"

namespace {
KivInterstitialManager* instance = nullptr;
}

KivInterstitialManager* KivInterstitialManager::getInstance() {
    if (!instance) instance = new KivInterstitialManager();
    return instance;
}

void KivInterstitialManager::releaseInstance() {
    delete instance;
    instance = nullptr;
}

bool KivInterstitialManager::showKivInterstitial() { return false; }
