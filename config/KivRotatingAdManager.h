#pragma once
// KivRotatingAdManager: a house-advertisement manager that shows one advertisement at a time
// in turn (interstitials, dialog ads): the turn survives restarts in the store under the
// manager's key, and "only once" limits it to one showing per run.

#include "config/KivAdManagerBase.h"

#include <string>

class KivRotatingAdManager : public KivAdManagerBase {
public:
    // Reads / writes (and flushes) the stored turn.
    void readData();
    void saveData();
    bool getIsOnlyShowOneTime() const { return onlyShowOneTime_; }
    void setIsOnlyShowOneTime(bool once) { onlyShowOneTime_ = once; }
    int getShownCount() const { return shownCount_; }

protected:
    explicit KivRotatingAdManager(const char* storeKey) : storeKey_(storeKey) {}

    // False while switched off, with no records, or when only once and one was shown.
    bool mayShow(size_t recordCount) const;
    // After showing the record at `taken`: counts the showing and moves the turn past it.
    void advancePast(int taken, size_t recordCount);

    bool onlyShowOneTime_ = false;
    int shownCount_ = 0;

private:
    const char* storeKey_;
};
