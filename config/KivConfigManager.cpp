#include "config/KivConfigManager.h"

namespace {
KivConfigManager* instance = nullptr;
}

KivConfigManager* KivConfigManager::getInstance() {
    if (!instance) instance = new KivConfigManager();
    return instance;
}

void KivConfigManager::releaseInstance() {
    delete instance;
    instance = nullptr;
}

bool KivConfigManager::gameOverAndCheck() { return false; }

bool KivConfigManager::checkUpgrade() { return false; }
