/*
 * Lays out the reward days on a backdrop and pays today's reward while the panel is being built,
 * without waiting for a tap. init registers the pictures before it draws the parts, then
 * addAwardItems turns the logon streak into covered, stamped and paid cards. Creating the panel
 * can therefore change the player record.
 */
#include "screens/DailyRewardLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "kit/KivTextManager.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace {
constexpr const char* kBackground = "common/bg737_728.png";

// A card's position as fractions of the background's width and height.
struct Place {
    float fx, fy;
};
// One entry per day, in order: four cards in the upper row, three in the lower.
constexpr Place kPlaces[DailyRewardLayer::kDays] = {{0.22f, 0.625f}, {0.405f, 0.625f}, {0.59f, 0.625f}, {0.78f, 0.625f},
                                                    {0.31f, 0.315f}, {0.495f, 0.315f}, {0.68f, 0.315f}};
} // namespace

Ptr<DailyRewardLayer> DailyRewardLayer::create() { return createWith<DailyRewardLayer>(); }

bool DailyRewardLayer::init() {
    if (!Layer::init()) return false;
    resources_.addAtlas("menu/award.plist", "menu/award.png");
    resources_.addPicture(kBackground);
    background_ = addBackdrop(this, kBackground);

    auto plate = frame("name_bg.png");
    addAt(background_, plate, 0.46f, 0.95f);
    addAt(plate, localFrame("str_load_award.png"), 0.55f, 0.5f);

    addAwardItems();
    auto hint = text(KivTextManager::getStringByName("daily_reward_info"), 30, Color3B{92, 51, 23});
    hint->setWidth(0.8f * background_->getContentSize().width);
    hint->setHorizontalAlignment(TextHAlignment::CENTER);
    addAt(background_, hint, 0.5f, 0.12f);

    auto close = frameButton("btn_close.png", 0.9f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.88f, 0.9f));
    closeButton_ = close.get();
    addMenuOn(background_)->addChild(close);
    swallowTouches(this);
    return true;
}

void DailyRewardLayer::addAwardItems() {
    GameData* record = GameData::getInstance();
    const int streak = record->getContinuousLogonDays();
    for (int i = 0; i < kDays; ++i) {
        auto item = AwardItem::createWithAwardInfo(i + 1, kCoins[i]);
        addAt(background_, item, kPlaces[i].fx, kPlaces[i].fy);
        items_.push_back(item.get());
        item->setActive(i < streak);
        // A streak of 3 stamps items 0 to 2 and makes item 2 today's. A streak of 9 stamps them
        // all and still pays on the last item, while a streak of 0 matches none.
        const bool today = i == streak - 1 || (i == kDays - 1 && streak > kDays);
        if (today && !record->getHasReceivedLogonReward()) {
            // Taken before it is paid: the payment saves the record, and with it the mark, so
            // that a restart on the same day cannot pay the day twice.
            record->setHasReceivedLogonReward(true);
            item->receiveAward();
        }
    }
}

AwardItem* DailyRewardLayer::getAwardItem(int index) const {
    return index >= 0 && index < static_cast<int>(items_.size()) ? items_[index] : nullptr;
}

void DailyRewardLayer::onClose(Ref*) {
    playButtonSound();
    // Removal comes last, since the parent may hold the last reference to this panel.
    removeFromParent();
}

void DailyRewardLayer::keyBackHandler() { onClose(this); }
