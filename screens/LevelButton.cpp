/*
 * Builds one level's bubble, number and stars around the node's origin, and decides from the
 * player record whether it can be tapped. addButton must run first, because the number and stars
 * take their size and state from button_. A tap makes this level the current one and opens its
 * briefing; unlock plays a burst in place of the button and then enables it.
 */
#include "screens/LevelButton.h"

#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivAnimationManager.h"
#include "progress/GameData.h"
#include "screens/LevelConfirmLayer.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"

using namespace eng;
using namespace PanelParts;

namespace {
constexpr float kPadlockScale = 0.7f;
constexpr float kPadlockY = 0.2f; // of the bubble, from its bottom
} // namespace

Ptr<LevelButton> LevelButton::create(int level) { return createWith<LevelButton>(level); }

bool LevelButton::initWithLevel(int level) {
    if (!Node::init()) return false;
    level_ = level;
    addButton();
    addNumber();
    addStars();
    return true;
}

void LevelButton::addButton() {
    GameData* record = GameData::getInstance();
    auto button = frameButton("btn_bubble.png", 0.9f, [this](Ref* sender) { onChooseLevel(sender); },
                              "btn_gray_bubble.png");
    auto* item = static_cast<MenuItemSprite*>(button.get());
    // The padlock is a child of the disabled picture, so it shows and disappears with it.
    if (Node* locked = item->getDisabledImage()) {
        // Hung low on the bubble, so the number behind the glass stays readable.
        auto padlock = frame("btn_lock.png");
        padlock->setScale(kPadlockScale);
        addAt(locked, padlock, 0.5f, kPadlockY);
    }
    // The highest level itself opens only once its unlock animation has played. With highest at 5,
    // levels 0 to 4 are open, 5 depends on the animation and 6 is locked.
    const int highest = record->getHighestUnlockedLevel();
    // A level without its file stays locked, whatever the record says.
    const bool locked = level_ > highest || (level_ == highest && !record->getHasPlayedUnlockLevelAnimation()) ||
                        !LevelData::hasLevelFile(level_);
    button->setEnabled(!locked);
    isUnlocked_ = !locked;
    button_ = button.get();
    auto menu = Menu::create(button);
    menu->setPosition(Vec2::ZERO);
    addChild(menu);
}

void LevelButton::addNumber() {
    auto number = charMapLabel("num/level_num.png", 10);
    // Levels count from 0 in the code and from 1 on the map.
    number->setString(std::to_string(level_ + 1));
    number->setAdditionalKerning(-2);
    number->setPosition(0, 0.1f * button_->getContentSize().height);
    // The negative order puts the number behind the menu, so it shows through the bubble.
    addChild(number, -1);
}

void LevelButton::addStars() {
    if (!button_->isEnabled()) return;
    const Size size = button_->getContentSize();
    const int earned = GameData::getInstance()->getLevelStarsCountByLevelIndex(level_);
    for (int i = 0; i < 3; ++i) {
        // The three slots sit at -0.2, 0 and 0.2 of the button's width, below its centre.
        const Vec2 slot((i - 1) * 0.2f * size.width, -0.2f * size.height);
        auto grey = frame("star_gray.png");
        grey->setPosition(slot);
        addChild(grey);
        if (i >= earned) continue;
        auto star = frame("star_yellow.png");
        star->setPosition(slot);
        addChild(star);
    }
}

void LevelButton::onChooseLevel(Ref*) {
    playButtonSound();
    // The level must be set before the briefing is created, because its init reads the level from
    // LevelData.
    LevelData::getInstance()->setLevel(level_);
    GameData::getInstance()->setCurrentLevel(level_);
    Director::getInstance()->getRunningScene()->addChild(LevelConfirmLayer::create(), Z_PANEL, TAG_PANEL);
}

void LevelButton::unlock(std::function<void()> ready) {
    // With no level file the button stays locked, but ready still runs, so a caller waiting for it
    // goes on.
    if (!LevelData::hasLevelFile(level_)) {
        if (ready) ready();
        return;
    }
    button_->setVisible(false);
    auto burst = frame("btn_bubble.png");
    addChild(burst);
    auto animation = KivAnimationManager::getAnimationByName("unlock", kUnlockFrames, kUnlockFrameSeconds);
    burst->runAction(Sequence::create({Animate::create(animation), CallFuncN::create([this, ready](Node* sprite) {
                                           sprite->removeFromParent();
                                           button_->setVisible(true);
                                           button_->setEnabled(true);
                                           isUnlocked_ = true;
                                           if (ready) ready();
                                       })}));
}
