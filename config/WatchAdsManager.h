#pragma once
// WatchAdsManager: paces rewarded advertisements at least 20 seconds apart. A caller gives
// its reward only when watchAd() says an advertisement was really shown.

#include <cstdint>

class WatchAdsManager {
public:
    static constexpr int64_t kMinSecondsBetweenAds = 20;

    static WatchAdsManager* getInstance();
    static void releaseInstance();

    // Asks the host to show an advertisement unless the last one shown is too recent (then
    // toasts "ad_too_frequent"). True when one was shown.
    bool watchAd();

private:
    WatchAdsManager() = default;
    int64_t lastShownTime_ = 0; // wall-clock seconds; not stored
};
