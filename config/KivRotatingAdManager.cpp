/*
 * Keeps the turn of a rotating advertisement: mayShow() gates a showing, advancePast() counts it
 * and stores the next index, and readData() restores that index.
 */
#include "config/KivRotatingAdManager.h"

#include "engine/platform/UserDefault.h"

void KivRotatingAdManager::readData() {
    currentIndex_ = eng::UserDefault::getInstance()->getIntegerForKey(storeKey_, 0);
}

void KivRotatingAdManager::saveData() {
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(storeKey_, currentIndex_);
    store->flush();
}

bool KivRotatingAdManager::mayShow(size_t recordCount) const {
    if (!enabled_ || recordCount == 0) return false;
    return !(onlyShowOneTime_ && shownCount_ > 0);
}

void KivRotatingAdManager::advancePast(int taken, size_t recordCount) {
    ++shownCount_;
    // Wraps after the last record: taken 2 of 3 gives 3 % 3 = 0. recordCount must not be 0.
    int next = (taken + 1) % static_cast<int>(recordCount);
    if (next == currentIndex_) return;
    currentIndex_ = next;
    saveData();
}
