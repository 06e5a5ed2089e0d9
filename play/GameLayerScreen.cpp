/*
 * Puts the play screen together and connects it to touches, level data and physics contacts.
 * init() builds back to front: scenery, shooter with counter and pet, bars, and last the board,
 * whose setup draws the first counter value and starts the loop. The order matters, because
 * addBottomPart() creates the counter label and the launcher and pass points that later steps and
 * the bubble queue rely on. LevelData then calls dataChangeHandler() to redraw the counter, while
 * the contact listener exists only between entering and leaving a scene.
 */
#include "play/GameLayer.h"

#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelData.h"
#include "play/PlayPanels.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivSoundEngine.h"
#include "kit/KivTextManager.h"

#include <cstdio>

namespace {
constexpr int kGirlZOrder = 1;
constexpr int kBoardZOrder = 2;
constexpr int kPropBarZOrder = 3;
constexpr int kTopBarZOrder = 10;
// Queue bubbles share the girl's order, so the board is drawn over them.
constexpr int kQueueZOrder = 1;

eng::Size visibleSize() { return eng::Director::getInstance()->getVisibleSize(); }

eng::Ptr<eng::Sprite> frameSprite(const char* frame, const eng::Vec2& at) {
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    return sprite;
}

// A digit strip label ('0' first, ten glyphs); null when the strip is missing.
eng::Ptr<eng::Label> digitLabel(const char* strip) {
    eng::Texture2D* picture = eng::TextureCache::getInstance()->addImage(strip);
    if (!picture) return nullptr;
    // The strip is cut into ten equal cells: a picture 200 pixels wide gives glyphs 20 pixels
    // wide.
    return eng::Label::createWithCharMap(strip, picture->getPixelsWide() / 10, picture->getPixelsHigh(), '0');
}
} // namespace

eng::Ptr<GameLayer> GameLayer::create() { return eng::createWith<GameLayer>(); }

bool GameLayer::init() {
    if (!eng::Layer::init()) return false;
    addGameBg();
    addBottomPart();
    addPropLayer();
    buildBuckets();
    addGameTopLayer();
    initGame();

    touchListener_ = eng::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    // Registered last, so that a change notice finds the counter label already built. LevelData is
    // given this layer itself, which is why the layer must be taken off again before it dies.
    LevelData::getInstance()->addDataChangeHandler(this);
    return true;
}

GameLayer::~GameLayer() {
    // A layer that never went on stage never had the chance to leave it.
    LevelData::getInstance()->removeDataChangeHandler(this);
}

void GameLayer::onEnter() {
    eng::Layer::onEnter();
    KivSoundEngine::playBGM("sound/music_ingame.mp3", true);
    // The contact handler needs the scene's world, which exists only once we are in the scene.
    if (eng::Scene* scene = getScene(); scene && scene->getPhysicsWorld() && !contactListenerId_) {
        // A non-zero id means a listener is registered; the test above keeps a second onEnter()
        // from adding another one, which would report each contact twice.
        contactListenerId_ = scene->getPhysicsWorld()->addContactBeginListener(
            [this](eng::PhysicsContact& contact) { return onContactBegin(contact); });
    }
}

void GameLayer::onExit() {
    LevelData::getInstance()->removeDataChangeHandler(this);
    if (eng::Scene* scene = getScene(); scene && scene->getPhysicsWorld() && contactListenerId_) {
        scene->getPhysicsWorld()->removeContactListener(contactListenerId_);
        // Back to zero, so that the next onEnter() registers with the world of the scene it
        // enters.
        contactListenerId_ = 0;
    }
    eng::Layer::onExit();
}

void GameLayer::addGameBg() {
    const eng::Size s = visibleSize();
    eng::Ptr<eng::Sprite> bg = eng::Sprite::create("game/game_bg.png");
    bg->setPosition(0.5f * s.width, 0.5f * s.height);
    addChild(bg);

    eng::Ptr<eng::Sprite> soloTree = frameSprite("solo_tree.png", eng::Vec2(0.1f * s.width, 0.2f * s.height));
    soloTree->setAnchorPoint(eng::Vec2(0.5f, 0));
    addChild(soloTree);
    eng::Ptr<eng::Sprite> doubleTree = frameSprite("double_tree.png", eng::Vec2(0.86f * s.width, 0.19f * s.height));
    doubleTree->setAnchorPoint(eng::Vec2(0.5f, 0));
    addChild(doubleTree);

    addCloud("cloud_left_top.png", eng::Vec2(0.2f * s.width, 0.86f * s.height), 1.5f, 18);
    addCloud("cloud_left_top.png", eng::Vec2(0.75f * s.width, 0.62f * s.height), -1.7f, 24);
    addCloud("cloud_right_down.png", eng::Vec2(0.85f * s.width, 0.45f * s.height), -1.5f, 15);
    addCloud("cloud_left_down.png", eng::Vec2(0.15f * s.width, 0.52f * s.height), 1.7f, 21);
    addCloud("cloud_right_top.png", eng::Vec2(0.6f * s.width, 0.76f * s.height), 1.5f, 12);

    eng::Ptr<eng::Sprite> fore = frameSprite("fore_pic.png", eng::Vec2(0.5f * s.width, 0));
    fore->setAnchorPoint(eng::Vec2(0.5f, 0));
    addChild(fore);
}

// `step` is the drift per round in screen widths (negative drifts left).
void GameLayer::addCloud(const char* frame, const eng::Vec2& at, float step, float seconds) {
    // MoveBy is relative, so each round goes on from wherever resetCloudPosition() left the cloud.
    eng::Ptr<eng::Sprite> cloud = frameSprite(frame, at);
    cloud->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveBy::create(seconds, eng::Vec2(step * visibleSize().width, 0)),
         eng::CallFuncN::create([this](eng::Node* node) { resetCloudPosition(node); })})));
    addChild(cloud);
}

void GameLayer::resetCloudPosition(eng::Node* cloud) {
    const float w = visibleSize().width;
    if (cloud->getPositionX() < 0) cloud->setPositionX(1.3f * w);
    else if (cloud->getPositionX() > w) cloud->setPositionX(-1.3f * w);
}

void GameLayer::addBottomPart() {
    const eng::Size s = visibleSize();
    LevelData* level = LevelData::getInstance();

    girl_ = Girl::create();
    girl_->setPosition(0.5f * s.width, 0.08f * s.height);
    addChild(girl_, kGirlZOrder);
    const eng::Vec2 hands = girl_->getHandsPosition();
    // A height 5% of the screen above her hands. On a screen 1000 high with hands.y at 80, that is
    // about 80 + 80 + 50 = 210.
    aimFloor_ = static_cast<int>(girl_->getPositionY() + hands.y + 0.05f * s.height);
    // Converted only after the girl is positioned and added, since both affect the result.
    // appendBubble() uses this world point as a position inside the layer, so the two agree only
    // while the layer sits unscaled at the origin.
    launcherPoint_ = girl_->convertToWorldSpace(hands);

    // Type 3 gets a terminal line instead of a notice board, so noticeBoard_ and counterLabel_
    // stay null there and their users have to check.
    if (level->getLevelType() == 3) {
        addStressModeTerminalLine();
    } else {
        noticeBoard_ = frameSprite("notice_board.png", eng::Vec2(0.18f * s.width, 0.15f * s.height));
        const eng::Size board = noticeBoard_->getContentSize();
        const std::string title = level->getLevelType() == 2 ? "left_bubble.png" : "left_time.png";
        eng::Ptr<eng::Sprite> caption =
            frameSprite(KivTextManager::getLocalImg(title).c_str(), eng::Vec2(0.48f * board.width, 0.65f * board.height));
        noticeBoard_->addChild(caption);
        counterLabel_ = digitLabel("num/notice_board_num.png");
        // Without the digit strip the board still appears, just with no number on it.
        if (counterLabel_) {
            counterLabel_->setPosition(0.51f * board.width, 0.51f * board.height);
            noticeBoard_->addChild(counterLabel_);
        }
        addChild(noticeBoard_);
    }

    const int petIndex = level->getCurrentPetIndex();
    // -1 means no pet is chosen: a basket stands in its place, and the next bubble waits there.
    if (petIndex == -1) {
        eng::Ptr<eng::Sprite> basket = frameSprite("basket.png", eng::Vec2(0.2f * s.width, 0.1f * s.height));
        addChild(basket, 2);
        // This sprite is made only to measure a bubble. The waiting bubble sits a quarter of its
        // size up and right of the basket's centre, so 80 by 80 gives an offset of (20, 20).
        const eng::Size bubble = eng::Sprite::createWithSpriteFrameName("bubble_bottom.png")->getContentSize();
        passPoint_ = basket->getPosition() + eng::Vec2(bubble.width / 4, bubble.height / 4);
    } else {
        pet_ = Pet::create(petIndex);
        pet_->setPosition(0.1f * s.width, 0.14f * s.height);
        addChild(pet_, 1);
        // The pet stands at the left edge, so the board moves right from 0.18 to 0.28 of the width
        // to make room.
        if (noticeBoard_) noticeBoard_->setPosition(0.28f * s.width, 0.16f * s.height);
        // Like launcherPoint_, taken in world space once the pet is in place.
        passPoint_ = pet_->convertToWorldSpace(pet_->getHandsPosition());
    }

    exchangeButton_ = PlayPanels::createScaleButton("exchange.png", [this](eng::Ref* sender) { onExchangeBubble(sender); });
    exchangeButton_->setPosition(0.35f * s.width, 0.11f * s.height);
    eng::Ptr<eng::Menu> menu = eng::Menu::createWithItem(exchangeButton_);
    menu->setPosition(0, 0);
    addChild(menu, 3);
}

void GameLayer::addStressModeTerminalLine() {
    const eng::Size s = visibleSize();
    // The height comes from the board's own constant, so the drawn line and the board share one
    // value.
    terminalLine_ = frameSprite("terminal_line.png", eng::Vec2(0.5f * s.width, BubbleMapPanel::kTerminalLine * s.height));
    addChild(terminalLine_, 2);
    const eng::Size line = terminalLine_->getContentSize();
    eng::Ptr<eng::Sprite> sparkle = frameSprite("sparkle_0.png", eng::Vec2(0, 0.55f * line.height));
    // Anchored at its right edge, the sparkle starts just outside the left end of the line.
    sparkle->setAnchorPoint(eng::Vec2(1, 0.5f));
    eng::Ptr<eng::Animate> shine = eng::Animate::create(KivAnimationManager::getAnimationByName("sparkle", 10, 0.05f));
    // Four runs of ten frames at 0.05 s take 2 s, the same as the move, so the shine and the sweep
    // end together.
    sparkle->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::Spawn::create({eng::Repeat::create(shine, 4),
                             eng::MoveTo::create(2.0f, eng::Vec2(1.2f * line.width, 0.55f * line.height))}),
         eng::CallFuncN::create([this](eng::Node* node) { resetTerminalLineEffectPos(node); })})));
    terminalLine_->addChild(sparkle);
}

// The sweep is an absolute MoveTo; without this return to 0 every later round would start at its
// target and stand still.
void GameLayer::resetTerminalLineEffectPos(eng::Node* sparkle) { sparkle->setPositionX(0); }

void GameLayer::addPropLayer() {
    eng::Ptr<eng::Node> bar = PlayPanels::createPropBar([this](eng::Ref* sender) { onClickLightningProp(sender); });
    // There may be no prop bar to show; the screen then goes without one.
    if (!bar) return;
    bar->setPosition(0, 0);
    addChild(bar, kPropBarZOrder);
}

void GameLayer::addGameTopLayer() {
    eng::Ptr<eng::Node> bar = PlayPanels::createTopBar([this](eng::Ref* sender) { onPause(sender); });
    if (bar) addChild(bar, kTopBarZOrder);
}

void GameLayer::initGame() {
    const eng::Size s = visibleSize();
    board_ = BubbleMapPanel::create();
    // Bubbles that drop off the board are made as PhysicsBubble, the same class the bonus spray
    // uses.
    board_->setFallingBubbleFactory([](int kind) -> eng::Ptr<Bubble> { return PhysicsBubble::createWithIndex(kind); });
    board_->setCallbacks([this](eng::Ref* sender) { gotComboCallback(sender); },
                         [this](eng::Ref* sender) { addPhysicsBubbleCallback(sender); });
    // Centres the map: a 600 wide map on a 640 wide screen starts at x = 20.
    board_->setPosition((s.width - static_cast<float>(board_->getMapWidth())) / 2, 0);
    addChild(board_, kBoardZOrder);

    // Set directly rather than through setGameState(), so the move to the top is started here as
    // well. The loop stays in this phase until the board has stopped moving.
    state_ = GAME_STATE_PREPARE;
    stateTimer_ = 0;
    board_->moveToTop();
    setGamePhysicsBody();
    // Shows the starting value at once instead of waiting for the first change in the level data.
    dataChangeHandler();
    // Comes last because gameLoop() uses board_ without a null check.
    scheduleLoop();
}

void GameLayer::dataChangeHandler() {
    // True for type 3 and when the digit strip could not be loaded.
    if (!counterLabel_) return;
    LevelData* level = LevelData::getInstance();
    int value = 0;
    if (level->getLevelType() == 2) value = level->getBulletLeftCount();
    else if (level->getLevelType() == 1) value = level->getRemainSeconds();
    else return;
    // Large enough for any 32-bit int: a sign, ten digits and the terminator need 12.
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    counterLabel_->setString(text);
}

// Adds at the back of the queue, so callers append the bubble for the launcher first and the
// waiting one second. The returned pointer is borrowed: the queue and the layer hold the
// references.
MovingBubble* GameLayer::appendBubble(int index, const eng::Vec2& point) {
    eng::Ptr<MovingBubble> bubble = MovingBubble::create(index);
    bubble->setPosition(point);
    addChild(bubble, kQueueZOrder);
    launcherQueue_.push_back(bubble);
    return bubble.get();
}

void GameLayer::clearLauncherQueue() {
    // The queue's references keep each bubble alive while it leaves the layer; clearing comes
    // after.
    for (const eng::Ptr<MovingBubble>& bubble : launcherQueue_) bubble->removeFromParent();
    launcherQueue_.clear();
}
