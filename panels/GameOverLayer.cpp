/*
 * Builds the panel that ends a level: the common frame first, then the success or failure view,
 * chosen by the cleared flag in LevelData, which must be set before the panel is created. The
 * close, replay and next handlers each play the button sound and leave through PanelActions; they
 * differ in what they change in the level data or player record before that.
 */
#include "panels/GameOverLayer.h"

#include "engine/scene/Menu.h"
#include "gameplay/level/LevelData.h"
#include "ui/PanelActions.h"
#include "platform/PlatformHandler.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"

#include "config/KivConfigManager.h"

#include <algorithm>

using namespace eng;
using namespace PanelParts;

namespace {

constexpr int kComboRewards[] = {0, 0, 10, 15, 20, 25, 30, 40, 50};
// Must stay the last index of kComboRewards, since comboReward clamps to it before indexing.
constexpr int kComboRewardCap = 8;

} // namespace

Ptr<GameOverLayer> GameOverLayer::create() { return createWith<GameOverLayer>(); }

// A combo of 5 gives 25; 12 is clamped to 8 and gives 50; a negative one counts as 0 and gives 0.
int GameOverLayer::comboReward(int maxCombo) { return kComboRewards[std::clamp(maxCombo, 0, kComboRewardCap)]; }

bool GameOverLayer::init() {
    if (!Layer::init()) return false;
    addCommonFrame();
    if (LevelData::getInstance()->getIsLevelCleared())
        initSuccessView();
    else
        initFailView();
    KivConfigManager::getInstance()->gameOverAndCheck();
    PlatformHandler::showInterstitial();
    swallowTouches(this);
    return true;
}

void GameOverLayer::addCommonFrame() {
    addChild(createDimLayer(), -1);
    auto background = Sprite::create(kBackground);
    background->setPosition(screenCentre());
    // Not owned: the node tree keeps the sprite alive. Set here because the button and star
    // positions below are worked out from it.
    background_ = background.get();
    addChild(background);

    auto menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu, 3);
    auto close = frameButton("btn_close.png", 0.9f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.925f, 0.86f));
    closeButton_ = close.get();
    menu->addChild(close);

    for (const StarSlot& slot : kSlots) {
        auto grey = frame("gameover_gray_star.png");
        grey->setPosition(at(background_, slot.x, slot.y));
        grey->setScale(slot.scale);
        background_->addChild(grey);
    }
}

Label* GameOverLayer::addText(Node* parent, const std::string& content, float size, const Color3B& colour, float ax,
                              float fx, float fy) {
    auto label = text(content, size, colour);
    label->setAnchorPoint(Vec2(ax, 0.5f));
    addAt(parent, label, fx, fy);
    return label.get();
}

// `ax` decides which way longer numbers grow: 0 extends them rightwards from the point, 1
// leftwards, 0.5 both ways.
Label* GameOverLayer::addNumber(Node* parent, const std::string& strip, int value, float ax, float fx, float fy) {
    auto label = charMapLabel(strip, 10);
    label->setString(std::to_string(value));
    label->setAnchorPoint(Vec2(ax, 0.5f));
    label->setPosition(at(parent, fx, fy));
    parent->addChild(label, 1);
    return label.get();
}

void GameOverLayer::onClose(Ref*) {
    playButtonSound();
    LevelData::getInstance()->resetData();
    PanelActions::leaveToLevelMap(false);
}

void GameOverLayer::onReplay(Ref*) {
    playButtonSound();
    PanelActions::leaveToLevelMap(true);
}

// Before the last level, the next index is stored first and the panel leaves with true, as replay
// does. At kLastLevelIndex nothing is stored and it leaves with false, as close does, but without
// resetting LevelData.
void GameOverLayer::onNext(Ref*) {
    playButtonSound();
    const int level = LevelData::getInstance()->getLevel();
    if (level < kLastLevelIndex) {
        GameData::getInstance()->setCurrentLevel(level + 1);
        PanelActions::leaveToLevelMap(true);
        return;
    }
    PanelActions::leaveToLevelMap(false);
}

void GameOverLayer::keyBackHandler() { onClose(this); }
