/*
 * Holds rewarded advertisements apart by the time of the last one shown, and hands the reward to
 * the host only after the host agreed to show one.
 */
#include "config/WatchAdsManager.h"

#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/KivPlatformHandler.h"
#include "platform/PlatformHandler.h"

#include <memory>

namespace {
std::unique_ptr<WatchAdsManager> g_instance;
} // namespace

WatchAdsManager* WatchAdsManager::getInstance() {
    if (!g_instance) g_instance.reset(new WatchAdsManager());
    return g_instance.get();
}

void WatchAdsManager::releaseInstance() { g_instance.reset(); }

bool WatchAdsManager::watchAd(std::function<void()> reward) {
    int64_t now = KivTools::kivGetSecond();
    // An ad shown at second 100 blocks a request at 119 and lets one at 120 through.
    if (now - lastShownTime_ < kMinSecondsBetweenAds) {
        KivPlatformHandler::showToast(KivTextManager::getStringByName("ad_too_frequent"));
        return false;
    }
    if (!PlatformHandler::showInterstitial()) return false;
    lastShownTime_ = now;
    PlatformHandler::afterAdvertisement(std::move(reward));
    return true;
}
