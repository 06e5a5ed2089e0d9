#pragma once
// KivInterstitialManager: the house full-screen advertisement. Interim: no advertisement is configured yet, so nothing is shown.

class KivInterstitialManager {
public:
    static KivInterstitialManager* getInstance();
    static void releaseInstance();

    bool getIsOnlyShowOneTime() const { return onlyShowOneTime_; }
    void setIsOnlyShowOneTime(bool once) { onlyShowOneTime_ = once; }
    // True when an advertisement was shown.
    bool showKivInterstitial();

private:
    KivInterstitialManager() = default;
    bool onlyShowOneTime_ = false;
};
