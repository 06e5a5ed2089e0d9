/*
 * Builds a column of buttons in which one prop index ties together the picture, the stock, the
 * badge and the ring. A press checks the stock in GameData: empty stock leads to the purchase
 * offer, the lightning is handed to a callback, and the other two props are spent here and flagged
 * in LevelData. The layer listens to GameData from onEnter to onExit, and after init the badges
 * are redrawn only through datachangeHandler. init has to succeed first, since that handler uses
 * the stored labels unchecked.
 */
#include "panels/GamePropLayer.h"

#include "engine/action/Actions.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivAnimationManager.h"
#include "panels/PurchasePropLayer.h"
#include "progress/GameData.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"

using namespace eng;
using namespace PanelParts;

namespace {

struct PropButton {
    const char* frame;
    float y; // fraction of the screen height
};
// Entries stand in the order of Prop, lowest button first: on a screen 1000 high they sit at 150,
// 250 and 350.
constexpr PropButton kButtons[GamePropLayer::kPropCount] = {
    {"bomb.png", 0.15f}, {"aiming.png", 0.25f}, {"double_score.png", 0.35f}};
constexpr float kButtonX = 0.9f;
constexpr int kRingFrames = 10;
constexpr float kRingFrameDelay = 0.1f;

// These values index kButtons, the actions in init, buttons_ and counts_, and are also the prop
// indices passed to GameData, so all of them must keep one order.
enum Prop { PROP_LIGHTNING = 0, PROP_AIMING = 1, PROP_DOUBLE = 2 };

int stock(int prop) { return GameData::getInstance()->getPropCountByPropIndex(prop); }

constexpr float kCountScale = 0.9f;
// The digits' share of the round badge's width, and how close they sit in a longer count.
constexpr float kCountWidthShare = 0.78f;
constexpr float kCountKerning = -2;

// Writes `count` on its badge, drawn smaller when it has more digits than the badge holds.
void showCount(eng::Label* label, int count) {
    // The label must already hang on its badge, because the parent's width sets the limit. Kerning
    // and text come before measuring, as both change the width. On a badge 50 wide the room is 39:
    // digits 40 wide need 36 at scale 0.9 and keep it, while digits 60 wide would need 54 and
    // shrink to 0.65.
    const std::string digits = std::to_string(count);
    label->setAdditionalKerning(digits.size() > 1 ? kCountKerning : 0);
    label->setString(digits);
    label->setScale(1);
    const float room = kCountWidthShare * label->getParent()->getContentSize().width;
    const float width = label->getContentSize().width;
    label->setScale(width * kCountScale > room ? room / width : kCountScale);
}

} // namespace

Ptr<GamePropLayer> GamePropLayer::create() { return createWith<GamePropLayer>(); }

GamePropLayer::~GamePropLayer() {
    // Covers a layer destroyed while still registered; after a normal onExit the flag is already
    // false.
    if (registered_) GameData::getInstance()->removeDataChangeListener(this);
}

bool GamePropLayer::init() {
    if (!Layer::init()) return false;
    const Size screen = Director::getInstance()->getVisibleSize();
    const MenuCallback actions[kPropCount] = {
        [this](Ref* sender) { onLightning(sender); },
        [this](Ref* sender) { onAiming(sender); },
        [this](Ref* sender) { onDouble(sender); },
    };

    auto menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    addChild(menu);
    for (int i = 0; i < kPropCount; ++i) {
        auto button = frameButton(kButtons[i].frame, 0.9f, actions[i]);
        button->setPosition(kButtonX * screen.width, kButtons[i].y * screen.height);
        buttons_[i] = button.get();
        menu->addChild(button);

        auto ring = frame("prop_circle_0.png");
        ring->setPosition(at(button.get(), 0.5f, 0.5f));
        // The ring turns from the start while hidden, so activating a prop only has to make it
        // visible.
        ring->runAction(RepeatForever::create(
            Animate::create(KivAnimationManager::getAnimationByName("prop_circle", kRingFrames, kRingFrameDelay))));
        ring->setVisible(false);
        button->addChild(ring, 1, kRingTag);

        auto badge = frame("level_bubble_bg.png");
        badge->setPosition(at(button.get(), 0.85f, 0.85f));
        button->addChild(badge, 2);
        auto count = charMapLabel("num/game_top_num.png", 10);
        count->setAnchorPoint(Vec2(0.5f, 0.5f));
        count->setPosition(at(badge.get(), 0.5f, 0.5f));
        counts_[i] = count.get();
        badge->addChild(count);
        showCount(count.get(), stock(i));
    }
    return true;
}

void GamePropLayer::onEnter() {
    Layer::onEnter();
    GameData::getInstance()->addDataChangeListener(this);
    registered_ = true;
}

void GamePropLayer::onExit() {
    GameData::getInstance()->removeDataChangeListener(this);
    registered_ = false;
    Layer::onExit();
}

// Takes nothing from the stock: the callback's owner does that once it knows the lightning
// applies.
void GamePropLayer::onLightning(Ref*) {
    playButtonSound();
    if (stock(PROP_LIGHTNING) < 1) {
        buyProp(PROP_LIGHTNING);
        return;
    }
    if (lightningCallback_) lightningCallback_(this);
}

void GamePropLayer::onAiming(Ref*) {
    playButtonSound();
    // The setter is passed as a plain function pointer, so this lambda cannot capture anything.
    activateLevelProp(PROP_AIMING, LevelData::getInstance()->getHasActivatedAimingProp(),
                      [] { LevelData::getInstance()->setHasActivatedAimingProp(true); });
}

void GamePropLayer::onDouble(Ref*) {
    playButtonSound();
    activateLevelProp(PROP_DOUBLE, LevelData::getInstance()->getHasActivatedDoubleProp(),
                      [] { LevelData::getInstance()->setHasActivatedDoubleProp(true); });
}

void GamePropLayer::activateLevelProp(int prop, bool alreadyActive, void (*activate)()) {
    // Checked before the stock, so pressing an active prop does nothing. With a stock of 1, the
    // first press spends it and shows the ring; the second returns here instead of offering a
    // purchase.
    if (alreadyActive) return;
    if (stock(prop) < 1) {
        buyProp(prop);
        return;
    }
    GameData::getInstance()->reduceOnePropCountByPropIndex(prop);
    activate();
    getRing(prop)->setVisible(true);
}

void GamePropLayer::buyProp(int propIndex) {
    Scene* scene = Director::getInstance()->getRunningScene();
    auto offer = PurchasePropLayer::createWithPropIndex(propIndex);
    // The offer is null for an index outside 0-2, and then nothing opens.
    if (scene && offer) scene->addChild(offer, Z_PANEL, TAG_PANEL);
}

void GamePropLayer::datachangeHandler() {
    // The notification does not say which prop changed, so every badge is rewritten.
    for (int i = 0; i < kPropCount; ++i) showCount(counts_[i], stock(i));
}

MenuItem* GamePropLayer::getPropButton(int propIndex) const {
    return propIndex >= 0 && propIndex < kPropCount ? buttons_[propIndex] : nullptr;
}

Label* GamePropLayer::getCountLabel(int propIndex) const {
    return propIndex >= 0 && propIndex < kPropCount ? counts_[propIndex] : nullptr;
}

Node* GamePropLayer::getRing(int propIndex) const {
    // An index out of range comes back as null from getPropButton and is passed on as null.
    MenuItem* button = getPropButton(propIndex);
    return button ? button->getChildByTag(kRingTag) : nullptr;
}
