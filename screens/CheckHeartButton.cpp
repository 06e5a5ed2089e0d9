#include "screens/CheckHeartButton.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "progress/GameData.h"
#include "screens/HeartLayer.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"

#include <cstdio>

using namespace eng;
using namespace PanelParts;

namespace {

std::string heartsText() {
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(GameData::getInstance()->getPlayerHeart().getValue()),
                  HeartLayer::kMaxHearts);
    return text;
}

// Hung from its top edge, like everything on the sign.
Ptr<Sprite> hanging(const std::string& frameName, float y) {
    auto sprite = frame(frameName);
    sprite->setAnchorPoint(Vec2(0.5f, 1));
    sprite->setPosition(0, y);
    return sprite;
}

} // namespace

Ptr<CheckHeartButton> CheckHeartButton::create() { return createWith<CheckHeartButton>(); }

std::string CheckHeartButton::countdownText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

bool CheckHeartButton::init() {
    if (!Node::init()) return false;
    const float rope = frame("wood_rope.png")->getContentSize().height;
    addChild(hanging("wood_bg.png", -0.97f * rope));
    addChild(hanging("wood_rope.png", 0));
    addChild(hanging("ivy_3.png", -0.1f * rope));

    auto button = MenuItemSprite::create(frame("btn_bubble.png"), frame("btn_bubble.png"),
                                         [this](Ref* sender) { onCheckHeart(sender); });
    button->setAnchorPoint(Vec2(0.5f, 1));
    auto heart = frame("icon_heart.png");
    addAt(button, heart, 0.5f, 0.5f);
    auto plus = frame("plus.png");
    addAt(button, plus, 0.8f, 0.2f);
    button_ = button.get();
    auto menu = Menu::create(button);
    menu->setPosition(0, -1.3f * rope);
    addChild(menu, -1);

    auto hearts = text(heartsText(), 30, Color3B::WHITE);
    hearts->setPosition(0, -1.3f * rope);
    heartsLabel_ = hearts.get();
    addChild(hearts);

    GameData* record = GameData::getInstance();
    if (record->getPlayerHeart() < static_cast<unsigned>(HeartLayer::kMaxHearts)) {
        auto countdown = text(countdownText(record->getFillHeartTimeSec()), 30, Color3B::BLACK);
        countdown->setPosition(0, -2.8f * rope);
        countdownLabel_ = countdown.get();
        addChild(countdown);
        schedule([this](float dt) { tick(dt); }, 1.0f, kTickKey);
    }
    return true;
}

void CheckHeartButton::onCheckHeart(Ref*) {
    playButtonSound();
    Director::getInstance()->getRunningScene()->addChild(HeartLayer::create(), Z_PANEL, TAG_PANEL);
}

void CheckHeartButton::tick(float) {
    const int seconds = GameData::getInstance()->getFillHeartTimeSec();
    if (seconds < 1) {
        countdownLabel_->setVisible(false);
    } else {
        countdownLabel_->setString(countdownText(seconds));
    }
    heartsLabel_->setString(heartsText());
}
