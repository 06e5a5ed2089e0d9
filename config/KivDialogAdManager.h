#pragma once
// KivDialogAdManager: the house dialog advertisement shown over the main menu. Interim: no advertisement is configured yet, so nothing is shown.

class KivDialogAdManager {
public:
    static KivDialogAdManager* getInstance();
    static void releaseInstance();

    bool getIsOnlyShowOneTime() const { return onlyShowOneTime_; }
    void setIsOnlyShowOneTime(bool once) { onlyShowOneTime_ = once; }
    // True when an advertisement was shown.
    bool showKivDialogAd();

private:
    KivDialogAdManager() = default;
    bool onlyShowOneTime_ = false;
};
