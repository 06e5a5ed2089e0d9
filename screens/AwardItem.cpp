/*
 * Builds a reward card as sprites stacked around the node's centre plus two labels, then drives
 * only the cover and the stamp. The kept pointers are plain ones to children the node holds, set
 * during init. Because receiveAward changes opacity and scale but not visibility, setActive(true)
 * has to come before it for the stamp's animation to be seen.
 */
#include "screens/AwardItem.h"

#include "engine/action/Actions.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace {
const Color3B kTextColour{242, 63, 103};
constexpr uint8_t kHalfOpaque = 128;
} // namespace

Ptr<AwardItem> AwardItem::createWithAwardInfo(int day, int coins) {
    return createWith<AwardItem>(day, coins);
}

bool AwardItem::initWithAwardInfo(int day, int coins) {
    if (!Node::init()) return false;
    day_ = day;
    coins_ = coins;
    auto card = frame("frame.png");
    const float height = card->getContentSize().height;
    addChild(card);
    auto cover = frame("cover.png");
    cover->setOpacity(kHalfOpaque);
    cover_ = cover.get();
    addChild(cover, 1);
    addChild(frame("btn_bubble.png"));
    addChild(frame("icon_coin.png"));

    auto dayLabel = text(KivTools::getFormattedString(KivTextManager::getStringByName("award_day"), day), 28, kTextColour);
    dayLabel->setPosition(0, 0.4f * height);
    dayLabel_ = dayLabel.get();
    addChild(dayLabel);
    auto amount = text(std::to_string(coins), 32, kTextColour);
    amount->setPosition(0, -0.4f * height);
    amountLabel_ = amount.get();
    addChild(amount);

    auto stamp = localFrame("str_acquisition.png");
    stamp->setPosition(0, -0.15f * height);
    stamp->setVisible(false);
    stamp_ = stamp.get();
    addChild(stamp);
    return true;
}

void AwardItem::setActive(bool active) {
    stamp_->setVisible(active);
    cover_->setVisible(!active);
}

// The coins are credited at once, not when the animation ends, so leaving the panel early does not
// cost the player the reward. The stamp starts at 1.5 times its size and half opaque, then shrinks
// to normal while it fades in.
void AwardItem::receiveAward() {
    GameData::getInstance()->addMoney(coins_);
    stamp_->setScale(1.5f);
    stamp_->setOpacity(kHalfOpaque);
    stamp_->runAction(Spawn::create({ScaleTo::create(kStampSeconds, 1.0f), FadeIn::create(kStampSeconds)}));
    cover_->runAction(FadeOut::create(kStampSeconds));
}
