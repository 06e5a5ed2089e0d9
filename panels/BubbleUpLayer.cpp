/*
 * Supplies the text keys and rewards that make the general rescue offer one for bubbles; both
 * rewards add the same number of bubbles to the level data.
 */
#include "panels/BubbleUpLayer.h"

#include "gameplay/level/LevelData.h"

eng::Ptr<BubbleUpLayer> BubbleUpLayer::create() { return eng::createWith<BubbleUpLayer>(); }

const RescueOfferLayer::Texts& BubbleUpLayer::texts() const {
    static const Texts kTexts{"game_bubble_out", "game_buy_bubble", "game_reward_bullet"};
    return kTexts;
}

void BubbleUpLayer::giveCoinReward() { LevelData::getInstance()->addBullet(kBubblesGiven); }

void BubbleUpLayer::giveAdReward() {
    LevelData::getInstance()->addBullet(kBubblesGiven);
    // Read back by hasGotAdReward; the coin reward leaves this flag alone.
    LevelData::getInstance()->setHasGotBubbleByWatchAd(true);
}

bool BubbleUpLayer::hasGotAdReward() const { return LevelData::getInstance()->getHasGotBubbleByWatchAd(); }
