/*
 * Fills in the rescue offer for time: both rewards add the same seconds, and the advertisement
 * flag is kept in LevelData.
 */
#include "panels/TimeUpLayer.h"

#include "gameplay/level/LevelData.h"

eng::Ptr<TimeUpLayer> TimeUpLayer::create() { return eng::createWith<TimeUpLayer>(); }

const RescueOfferLayer::Texts& TimeUpLayer::texts() const {
    static const Texts kTexts{"game_time_out_title", "game_buy_time", "game_reward_time"};
    return kTexts;
}

void TimeUpLayer::giveCoinReward() { LevelData::getInstance()->addTime(kSecondsBought); }

void TimeUpLayer::giveAdReward() {
    LevelData::getInstance()->addTime(kSecondsBought);
    // Only this path sets the flag, so buying with coins does not use up the level's advertisement
    // reward.
    LevelData::getInstance()->setHasGotTimeByWatchAd(true);
}

bool TimeUpLayer::hasGotAdReward() const { return LevelData::getInstance()->getHasGotTimeByWatchAd(); }
