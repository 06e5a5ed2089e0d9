// Hearts refill one every 180 s up to 9. The countdown is kept as the seconds still needed
// until all are full (the fill time) plus the moment it was last brought up to date.

#include "progress/GameData.h"

#include "kit/KivTools.h"

#include <algorithm>

namespace {
constexpr int kFullRefillSeconds = GameData::kMaxHearts * GameData::kHeartFillSeconds; // 1620
} // namespace

void GameData::updateHearts(int64_t now) {
    if (hearts_ >= static_cast<unsigned>(kMaxHearts)) {
        heartFillTime_ = 0;
        return;
    }
    // Time only counts forward: a clock set back neither drains nor refills hearts.
    int64_t elapsed = std::max<int64_t>(now - lastHeartTime_, 0);
    int64_t fill = std::clamp<int64_t>(heartFillTime_, 0, kFullRefillSeconds) - elapsed;
    heartFillTime_ = static_cast<int>(std::max<int64_t>(fill, 0));
    lastHeartTime_ = now;
    hearts_ = static_cast<unsigned>((kFullRefillSeconds - heartFillTime_) / kHeartFillSeconds);
}

void GameData::calculatePlayerHeartCount() { updateHearts(KivTools::kivGetSecond()); }

KivEncryptData GameData::getPlayerHeart() {
    calculatePlayerHeartCount();
    return hearts_;
}

int GameData::getFillHeartTimeSec() {
    calculatePlayerHeartCount();
    return heartFillTime_;
}

void GameData::consumeOneHeart() {
    int64_t now = KivTools::kivGetSecond();
    updateHearts(now);
    if (hearts_ == 0u) return;
    hearts_ -= 1u;
    heartFillTime_ += kHeartFillSeconds;
    lastHeartTime_ = now;
    saveNecessaryData();
}

void GameData::addOneHeart() {
    hearts_ += 1u;
    if (hearts_ < static_cast<unsigned>(kMaxHearts)) {
        heartFillTime_ -= kHeartFillSeconds;
    } else {
        hearts_ = static_cast<unsigned>(kMaxHearts);
        heartFillTime_ = 0;
    }
    dataChanged();
    saveNecessaryData();
}

void GameData::fillHeart() {
    hearts_ = static_cast<unsigned>(kMaxHearts);
    heartFillTime_ = 0;
}
