#include "config/KivDialogAdManager.h"

namespace {
KivDialogAdManager* instance = nullptr;
}

KivDialogAdManager* KivDialogAdManager::getInstance() {
    if (!instance) instance = new KivDialogAdManager();
    return instance;
}

void KivDialogAdManager::releaseInstance() {
    delete instance;
    instance = nullptr;
}

bool KivDialogAdManager::showKivDialogAd() { return false; }
