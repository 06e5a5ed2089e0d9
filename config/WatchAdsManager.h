#pragma once
// WatchAdsManager: paces rewarded advertisements at least 20 seconds apart. A caller's reward
// runs only when an advertisement was really shown, and only once it has left the screen.

#include <cstdint>
#include <functional>

class WatchAdsManager {
public:
    static constexpr int64_t kMinSecondsBetweenAds = 20;

    static WatchAdsManager* getInstance();
    static void releaseInstance();

    // Asks the host to show an advertisement unless the last one shown is too recent (then
    // toasts "ad_too_frequent"). True when one was shown; `reward` then runs after it, which
    // may be a while later: it must not rely on a panel still being open.
    bool watchAd(std::function<void()> reward);

private:
    WatchAdsManager() = default;
    int64_t lastShownTime_ = 0; // wall-clock seconds; not stored
};
