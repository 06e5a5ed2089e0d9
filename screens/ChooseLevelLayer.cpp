/*
 * Builds the scrolling level map and runs the short sequence that follows when it comes on stage.
 * init fills one tall scroll view, level by level, with buttons, star boxes and random scenery,
 * using the progress held in GameData. onEnter blocks touches, starts the scroll and sets a timer
 * for handleScrollEnded, which starts a pending unlock animation, lifts the blocker and then goes
 * on to the pet guide, the briefing or the level tip. The unlock animation ends later, so two
 * flags carry the tip over to its callback. Panels are added to the running scene, not to this
 * layer, and the back key is offered to them first.
 */
#include "screens/ChooseLevelLayer.h"

#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "gameplay/level/LevelData.h"
#include "guide/GuideManager.h"
#include "kit/KivSoundEngine.h"
#include "progress/GameData.h"
#include "ui/BackKeyChain.h"
#include "screens/ChooseLevelScene.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/MapLayout.h"
#include "screens/MapScenery.h"
#include "screens/MenuScene.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"
#include "screens/StarBoxLayer.h"


#include <cstdio>
#include <cstdlib>

using namespace eng;
using namespace PanelParts;

namespace {

// Inside the scroll view islands lie lowest, clouds drift over them, and level buttons and star
// boxes stay above both.
constexpr int kLevelZ = 3, kIslandZ = 1, kCloudZ = 2, kStarBoxZ = 3;
constexpr const char* kScrollEndedKey = "ChooseLevelLayer.scrollEnded";
constexpr const char* kBriefingKey = "ChooseLevelLayer.briefing";

// A random number in [0, 1).
float random01() { return static_cast<float>(std::rand() / (RAND_MAX + 1.0)); }
// A random integer in [0, n), drawn the way the map's decorations always were.
int randomBelow(int n) { return static_cast<int>(random01() * 1000) % n; }

std::string numbered(const char* pattern, int n) {
    char name[64];
    std::snprintf(name, sizeof name, pattern, n);
    return name;
}

} // namespace

Ptr<ChooseLevelLayer> ChooseLevelLayer::create() { return createWith<ChooseLevelLayer>(); }

// Counterpart of addSea in init.
ChooseLevelLayer::~ChooseLevelLayer() { MapScenery::releaseSea(); }

bool ChooseLevelLayer::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    addChild(LayerColor::create(Color4B(85, 138, 235, 255)));

    auto scroll = ScrollView::create();
    scroll->setPosition(Vec2::ZERO);
    scroll->setContentSize(visible);
    scroll->setInnerContainerSize(Size(visible.width, MapLayout::contentHeight(visible)));
    scroll->setScrollBarEnabled(false);
    scroll->setDirection(ScrollView::Direction::VERTICAL);
    scrollView_ = scroll.get();
    addChild(scroll);
    const float contentHeight = MapLayout::contentHeight(visible);
    MapScenery::addSea(scrollView_, visible, contentHeight);
    MapScenery::addPath(scrollView_, visible, GameData::getInstance()->getHighestUnlockedLevel());

    levelButtons_.reserve(MapLayout::kLevelCount);
    // Sized in advance because addStarBox writes by box index, while addLevel appends.
    starBoxButtons_.assign(MapLayout::kStarBoxCount, nullptr);
    // Ascending order matters: addLevel appends, so a button's place in levelButtons_ is its level
    // number, which getLevelButton relies on.
    for (int level = 0; level < MapLayout::kLevelCount; ++level) {
        addLevel(level);
        const int box = MapLayout::starBoxForLevel(level);
        // A negative box means that no star box stands at this level.
        if (box >= 0) addStarBox(box);
        addDecorations(level);
    }
    addReturnButton();
    addBubbleEffect();
    listenToBackKey();
    return true;
}

void ChooseLevelLayer::addLevel(int level) {
    auto button = LevelButton::create(level);
    button->setPosition(MapLayout::levelPosition(level, Director::getInstance()->getVisibleSize()));
    scrollView_->addChild(button, kLevelZ);
    levelButtons_.push_back(button);
}

void ChooseLevelLayer::addStarBox(int box) {
    GameData* record = GameData::getInstance();
    auto cloud = frame("level_box_cloud.png");
    cloud->setPosition(MapLayout::starBoxPosition(box, Director::getInstance()->getVisibleSize()));
    scrollView_->addChild(cloud, kStarBoxZ);

    auto button = scaleButton(frame("level_box.png"), frame("level_box.png"), frame("level_box_dis.png"),
                              [this](Ref* sender) { onStarAwardBox(sender); }, 1.1f);
    // The tag is the only thing that tells onStarAwardBox which box was tapped.
    button->setTag(box);
    auto menu = Menu::create(button);
    addAt(cloud, menu, 0.55f, 0.6f);
    starBoxButtons_[box] = button.get();

    auto banner = frame("box_banner.png");
    addAt(cloud, banner, 0.48f, 0.35f);
    const int total = record->getTotalStarsCount();
    const int needed = MapLayout::kStarBoxThresholds[box];
    char progress[32];
    std::snprintf(progress, sizeof progress, "%d/%d", total, needed);
    auto label = text(progress, 25, Color3B::WHITE);
    addAt(cloud, label, 0.55f, 0.35f);

    // Three states: a received box is disabled, one with enough stars hops to draw the eye, and
    // one still short of stars keeps still but can be tapped.
    if (record->getIsStarAwardReceived(box)) {
        button->setEnabled(false);
    } else if (total >= needed) {
        // One cycle takes 2 seconds: two hops of height 20 in 0.5 s, then 1.5 s of rest.
        button->runAction(RepeatForever::create(Sequence::create(
            {JumpTo::create(0.5f, Vec2::ZERO, 20, 2), DelayTime::create(1.5f)})));
    }
}

void ChooseLevelLayer::addDecorations(int level) {
    const Size visible = Director::getInstance()->getVisibleSize();
    // The division is between integers, so levels of the same screenful share one page number.
    // Adding a random fraction to it scatters their waves and clouds over that one screen height
    // of the map.
    const float page = static_cast<float>(level / MapLayout::kLevelsPerScreen);
    for (int wave = 0; wave < 2; ++wave) {
        auto sprite = frame(numbered("level_wave_%d.png", 0));
        sprite->setPosition(visible.width * random01(), visible.height * (random01() + page));
        scrollView_->addChild(sprite);
    }
    // Every third level gets an island, half a screen above the last and on alternate sides. Level
    // 6 is even, so its island stands at 0.8 of the width, one screen height up; level 9 is odd,
    // so 0.2 of the width and 1.5 heights up.
    if (level % 3 == 0) {
        auto island = frame(numbered("island_%d.png", randomBelow(3)));
        island->setAnchorPoint(Vec2(0.5f, 0));
        island->setPosition((level % 2 == 0 ? 0.8f : 0.2f) * visible.width,
                            static_cast<float>(level / 3) * visible.height / 2);
        scrollView_->addChild(island, kIslandZ);
    }
    if (level % 2 == 0) {
        auto cloud = frame(numbered("cloud_%d.png", randomBelow(4)));
        cloud->setPosition(visible.width * random01(), visible.height * (random01() + page));
        // 8 to 17 whole seconds per drift, so that the clouds do not move in step.
        const float seconds = 8.0f + static_cast<float>(randomBelow(10));
        // The move is relative, so the next round starts from wherever resetCloud has left the
        // cloud.
        cloud->runAction(RepeatForever::create(Sequence::create(
            {MoveBy::create(seconds, Vec2(1.5f * visible.width, 0)),
             CallFuncN::create([this](Node* node) { resetCloud(node); })})));
        scrollView_->addChild(cloud, kCloudZ);
    }
}

void ChooseLevelLayer::addReturnButton() {
    const Size visible = Director::getInstance()->getVisibleSize();
    auto button = frameButton("btn_level_return.png", 0.9f, [this](Ref* sender) { onReturn(sender); });
    returnButton_ = button.get();
    auto menu = Menu::create(button);
    menu->setPosition(0.1f * visible.width, 0.9f * visible.height);
    addChild(menu);
}

void ChooseLevelLayer::addBubbleEffect() {
    auto bubbles = ParticleSystem::create("paticles/bubble_raise_effect.plist");
    // Without the effect the map simply has no bubbles.
    if (!bubbles) return;
    bubbles->setPosition(0.5f * Director::getInstance()->getVisibleSize().width, 0);
    addChild(bubbles);
}

void ChooseLevelLayer::listenToBackKey() {
    auto listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [this](EventKeyboard::KeyCode key, Event* event) { onKeyHandler(key, event); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void ChooseLevelLayer::onEnter() {
    Layer::onEnter();
    touchBlocker_ = EventListenerTouchOneByOne::create();
    // The listener claims every touch and swallows it, so listeners after it in priority get
    // nothing.
    touchBlocker_->setSwallowTouches(true);
    touchBlocker_->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touchBlocker_, kBlockerPriority);

    // From level 1 at the bottom up to the current level.
    scrollView_->setInnerContainerPosition(Vec2::ZERO);
    const float percent = MapLayout::scrollPercentForLevel(GameData::getInstance()->getCurrentLevel());
    scrollView_->scrollToPercentVertical(percent, kScrollSeconds, true);
    KivSoundEngine::playBGM(kMusic, true);
    // Despite the key's name this fires during the scroll: both start now, but the timer takes 0.5
    // s and the scroll 1 s.
    scheduleOnce([this](float dt) { handleScrollEnded(dt); }, kScrollSettleSeconds, kScrollEndedKey);
}

void ChooseLevelLayer::onExit() {
    // The map may leave the stage before the timer has fired. The blocker is registered by fixed
    // priority and not tied to this node, so it has to be taken out by hand.
    removeTouchBlocker();
    // The request for a direct briefing holds for one visit; a later one must set it again.
    GameData::getInstance()->setEnterLevelDirectly(false);
    Layer::onExit();
}

void ChooseLevelLayer::removeTouchBlocker() {
    // Both handleScrollEnded and onExit come here, so the second call finds null and does nothing.
    if (!touchBlocker_) return;
    Director::getInstance()->getEventDispatcher()->removeEventListener(touchBlocker_.get());
    touchBlocker_.reset();
}

void ChooseLevelLayer::handleScrollEnded(float) {
    GameData* record = GameData::getInstance();
    if (!record->getHasPlayedUnlockLevelAnimation()) {
        if (LevelButton* newest = getLevelButton(record->getHighestUnlockedLevel())) {
            // Set before unlock is called: should the callback run at once, setting it afterwards
            // would leave the flag stuck at true.
            unlockPlaying_ = true;
            newest->unlock([this] {
                unlockPlaying_ = false;
                // The tip is shown here only if handleScrollEnded got as far as postponing it;
                // after the pet guide or a direct briefing it stays away.
                if (!tipAfterUnlock_) return;
                tipAfterUnlock_ = false;
                GuideManager::getInstance()->showChooseLevelGuideIfNeeded();
            });
        }
        // Marked when the animation starts, not when it ends, so coming back to the map midway
        // does not play it again.
        record->setHasPlayedUnlockLevelAnimation(true);
    }
    // Done before the branches below, so that whichever one is taken, the map answers touches
    // again.
    removeTouchBlocker();
    // The way to the new pet comes first and alone: no briefing opens under it.
    GuideManager* guide = GuideManager::getInstance();
    if (guide->needShowCheckPetGuide()) {
        guide->showCheckPetGuide();
        return;
    }
    // If the current level has no level file, the request is passed over and control goes on to
    // the ordinary tip.
    if (record->getEnterLevelDirectly() && LevelData::hasLevelFile(record->getCurrentLevel())) {
        // The first-level guide then waits for the briefing: the level button will be covered.
        scheduleOnce([this](float dt) { showLevelComfirmPanel(dt); }, kDirectBriefingDelay, kBriefingKey);
        return;
    }
    // The tip points at a button that answers: a tap on it while it still unlocks would move
    // the tip on and open nothing.
    if (unlockPlaying_) tipAfterUnlock_ = true;
    else guide->showChooseLevelGuideIfNeeded();
}

void ChooseLevelLayer::showLevelComfirmPanel(float) {
    // The level is set before the panel is created, and the guide is called last, when the
    // briefing is already in the scene.
    LevelData::getInstance()->setLevel(GameData::getInstance()->getCurrentLevel());
    Director::getInstance()->getRunningScene()->addChild(LevelConfirmLayer::create(), Z_PANEL, TAG_PANEL);
    GuideManager::getInstance()->showChooseLevelGuideOnBriefingIfNeeded();
}

void ChooseLevelLayer::onStarAwardBox(Ref* sender) {
    playButtonSound();
    auto* item = static_cast<MenuItem*>(sender);
    const int box = item->getTag();
    // The record is asked again at the tap, since the button's state was set when the map was
    // built.
    if (GameData::getInstance()->getIsStarAwardReceived(box)) return;
    auto panel = StarBoxLayer::create();
    // Set before addChild, so the panel knows its box by the time it enters the stage.
    panel->setBoxIndex(box);
    Director::getInstance()->getRunningScene()->addChild(panel, Z_PANEL, TAG_PANEL);
    panel->setMenuItem(item);
}

void ChooseLevelLayer::resetCloud(Node* cloud) {
    const float width = Director::getInstance()->getVisibleSize().width;
    // Example with width w: a cloud starting at 0.4w ends its drift at 1.9w and is put back to
    // -1.3w, out of sight on the left. The next drift brings it to 0.2w, where it is left alone,
    // and the one after to 1.7w, which sends it back again.
    if (cloud->getPositionX() < 0) {
        cloud->setPositionX(1.3f * width);
    } else if (cloud->getPositionX() > width) {
        cloud->setPositionX(-1.3f * width);
    }
}

void ChooseLevelLayer::onReturn(Ref*) {
    playButtonSound();
    Director::getInstance()->replaceScene(MenuScene::create());
}

void ChooseLevelLayer::onKeyHandler(EventKeyboard::KeyCode keyCode, Event*) {
    if (keyCode != EventKeyboard::KeyCode::KEY_BACK) return;
    // The map is left only when no panel took the key; otherwise one press would both act on a
    // panel and leave the map.
    if (!dispatchBackKeyToPanels(Director::getInstance()->getRunningScene())) onReturn(this);
}

LevelButton* ChooseLevelLayer::getLevelButton(int level) const {
    // Out-of-range levels give null, which handleScrollEnded checks before it starts the unlock.
    if (level < 0 || level >= static_cast<int>(levelButtons_.size())) return nullptr;
    return levelButtons_[level].get();
}

MenuItem* ChooseLevelLayer::getStarBoxButton(int box) const {
    if (box < 0 || box >= static_cast<int>(starBoxButtons_.size())) return nullptr;
    // A plain pointer: the button belongs to the scene tree, unlike the level buttons, which this
    // layer also holds by Ptr.
    return starBoxButtons_[box];
}
