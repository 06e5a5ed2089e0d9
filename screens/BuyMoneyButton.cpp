/*
 * Puts the coin count on a hanging sign and keeps the text in step with the player record. The
 * sign registers as a data change listener on entering the stage and deregisters on leaving it; a
 * notice makes it reread the count through PanelActions. Whether the bubble is a button or a
 * picture is decided once, in init.
 */
#include "screens/BuyMoneyButton.h"

#include "engine/scene/Sprite.h"
#include "platform/PlatformHandler.h"
#include "progress/GameData.h"
#include "screens/HangingSign.h"
#include "screens/StoreLayer.h"
#include "ui/PanelActions.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

Ptr<BuyMoneyButton> BuyMoneyButton::create() { return createWith<BuyMoneyButton>(); }

bool BuyMoneyButton::init() {
    if (!Node::init()) return false;
    const float rope = HangingSign::addBoard(this);
    const Vec2 bubbleAt(0, -HangingSign::kBubbleDrop * rope);
    if (PlatformHandler::isShowStore()) {
        button_ = HangingSign::addBubbleButton(this, rope, "icon_coin.png", [this](Ref* sender) { onBtnCallback(sender); });
    } else {
        // Nothing to buy here: the bubble only shows what the number counts.
        auto bubble = HangingSign::part("btn_bubble.png", bubbleAt.y);
        addAt(bubble, frame("icon_coin.png"), 0.5f, 0.5f);
        addChild(bubble, -1);
    }

    auto coins = text(std::to_string(PanelActions::coins()), 30, Color3B::WHITE);
    coins->setPosition(bubbleAt);
    coinsLabel_ = coins.get();
    addChild(coins);
    return true;
}

void BuyMoneyButton::onEnter() {
    Node::onEnter();
    // The flag keeps a repeated onEnter from registering twice and lets onExit remove only what
    // was added; the record is handed a plain pointer to this node.
    if (listening_) return;
    listening_ = true;
    GameData::getInstance()->addDataChangeListener(this);
}

void BuyMoneyButton::onExit() {
    if (listening_) GameData::getInstance()->removeDataChangeListener(this);
    listening_ = false;
    Node::onExit();
}

void BuyMoneyButton::onBtnCallback(Ref*) {
    playButtonSound();
    StoreLayer::showOnRunningScene();
}

void BuyMoneyButton::datachangeHandler() { coinsLabel_->setString(std::to_string(PanelActions::coins())); }
