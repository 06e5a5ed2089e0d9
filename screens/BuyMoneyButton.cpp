#include "screens/BuyMoneyButton.h"

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "platform/PlatformHandler.h"
#include "progress/GameData.h"
#include "screens/StoreLayer.h"
#include "ui/PanelActions.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace {
// The sign's parts hang from their top edge.
Ptr<Sprite> hangingFrame(const std::string& name, float y) {
    auto part = frame(name);
    part->setAnchorPoint(Vec2(0.5f, 1));
    part->setPosition(0, y);
    return part;
}
} // namespace

Ptr<BuyMoneyButton> BuyMoneyButton::create() { return createWith<BuyMoneyButton>(); }

bool BuyMoneyButton::init() {
    if (!Node::init()) return false;
    const float rope = frame("wood_rope.png")->getContentSize().height;
    for (const auto& [name, y] : {std::pair<const char*, float>{"wood_bg.png", -0.97f}, {"wood_rope.png", 0.0f},
                                  {"ivy_3.png", -0.1f}})
        addChild(hangingFrame(name, y * rope));

    const Vec2 bubbleAt(0, -1.3f * rope);
    if (PlatformHandler::isShowStore()) {
        auto button = MenuItemSprite::create(frame("btn_bubble.png"), frame("btn_bubble.png"),
                                             [this](Ref* sender) { onBtnCallback(sender); });
        button->setAnchorPoint(Vec2(0.5f, 1));
        addAt(button, frame("icon_coin.png"), 0.5f, 0.5f);
        addAt(button, frame("plus.png"), 0.8f, 0.2f);
        button_ = button.get();
        auto menu = Menu::create(button);
        menu->setPosition(bubbleAt);
        addChild(menu, -1);
    } else {
        auto bubble = hangingFrame("btn_bubble.png", bubbleAt.y);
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
