/*
 * Shows the hearts out of the maximum and, if some were missing at build time, a countdown that a
 * one-second timer refreshes. init reads the record to lay out the texts; tick then rereads it and
 * rewrites them. A tap puts the hearts panel on the running scene, not on the sign.
 */
#include "screens/CheckHeartButton.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "progress/GameData.h"
#include "screens/HangingSign.h"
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

} // namespace

Ptr<CheckHeartButton> CheckHeartButton::create() { return createWith<CheckHeartButton>(); }

// Minutes are not folded into hours: 125 seconds gives 02:05 and 3600 gives 60:00.
std::string CheckHeartButton::countdownText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

bool CheckHeartButton::init() {
    if (!Node::init()) return false;
    const float rope = HangingSign::addBoard(this);
    button_ = HangingSign::addBubbleButton(this, rope, "icon_heart.png", [this](Ref* sender) { onCheckHeart(sender); });

    auto hearts = text(heartsText(), 30, Color3B::WHITE);
    hearts->setPosition(0, -HangingSign::kBubbleDrop * rope);
    heartsLabel_ = hearts.get();
    addChild(hearts);

    GameData* record = GameData::getInstance();
    // Label and timer are made together: tick uses countdownLabel_ without a null check, so it may
    // run only when this branch was taken.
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
    // At zero the countdown is hidden rather than shown as 00:00, while the heart count below is
    // still refreshed.
    if (seconds < 1) {
        countdownLabel_->setVisible(false);
    } else {
        countdownLabel_->setString(countdownText(seconds));
    }
    heartsLabel_->setString(heartsText());
}
