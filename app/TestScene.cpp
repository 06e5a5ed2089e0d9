/*
 * Builds a small playable scene from engine parts: background, board, title with bar, floor and
 * shooter, then input. A touch ends in click(), which either pops a bubble or sends the shooter's
 * bubble off and loads the next. Everything that can be hit sits in bubbles_, while the scene's
 * child list decides what is drawn; a popped bubble leaves the first at once and the second when
 * its animation ends. Frames come from the atlas if it is loaded and from generated textures
 * otherwise, so the atlas is loaded before any bubble is made.
 */
#include "app/TestScene.h"

#include "app/DemoArt.h"
#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cstdio>

using namespace eng;

namespace {

constexpr const char* kAtlas = "game/bubble.plist";
constexpr const char* kFont = "fonts/font_pjw.ttf";
// Ten bubbles of 75 points make a full row 750 points wide.
constexpr int kColumns = 10, kRows = 6;
// Flight time is distance over this speed: 1000 points take half a second.
constexpr float kShotSpeed = 2000; // points per second
const Vec2 kShooterAt(375, 190);
// The floor lies behind the board and the shooter's bubble in front of it. Sky and clouds use
// negative values, title and bar use 10.
constexpr int kBubbleZ = 5, kShooterZ = 6, kFloorZ = 4;

// Built pictures when the assets exist, our own drawings otherwise.
SpriteFrame* bubbleFrame(int colour) {
    // Filled the first time a frame is missing from the cache, then kept. It holds the references
    // that keep the returned raw pointers valid.
    static std::vector<Ptr<SpriteFrame>> drawn;
    char name[32];
    std::snprintf(name, sizeof name, "bubble_icon_%d.png", colour);
    auto* cache = SpriteFrameCache::getInstance();
    if (cache->hasSpriteFrame(name)) return cache->getSpriteFrameByName(name);
    if (drawn.empty()) {
        for (int i = 0; i < 5; ++i)
            drawn.push_back(SpriteFrame::createWithTexture(demo::makeBubbleTexture(demo::bubbleColor(i), int(TestScene::kBubbleSize))));
    }
    // The remainder wraps larger numbers onto the five drawn colours; a negative colour would
    // index outside the list.
    return drawn[size_t(colour % 5)].get();
}

// The shadow is a child with a negative order, so it is drawn behind its parent's text and moves
// and scales with it. Its zero anchor lines it up with the parent's lower left corner before the
// shift of 3 right and 4 down.
Ptr<Label> shadowedLabel(const std::string& text, float size, const Color3B& colour, const Color3B& shadow) {
    Ptr<Label> label = Label::createWithTTF(text, kFont, size);
    Ptr<Label> under = Label::createWithTTF(text, kFont, size);
    under->setColor(shadow);
    under->setAnchorPoint(Vec2::ZERO);
    under->setPosition(3, -4);
    label->addChild(under, -1);
    label->setColor(colour);
    // Without this the label's own colour would also tint the shadow.
    label->setCascadeColorEnabled(false);
    return label;
}

} // namespace

Ptr<TestScene> TestScene::create() { return createWith<TestScene>(); }

bool TestScene::init() {
    if (!Scene::init()) return false;
    if (FileUtils::getInstance()->isFileExist(kAtlas)) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas);
    addBackground();
    addBoard();
    addTitleAndBar();
    addShooterAndFloor();
    listenForInput();
    return true;
}

void TestScene::addBackground() {
    Size size = Director::getInstance()->getVisibleSize();
    Ptr<Sprite> sky = Sprite::createWithTexture(demo::makeGradientTexture({0x7E, 0xC8, 0xF2}, {0xDF, 0xF4, 0xFF}, 1, 256));
    sky->setAnchorPoint(Vec2::ZERO);
    // The texture is 1 by 256 pixels, so the scale is the full width across and a 256th of the
    // height upwards.
    sky->setScale(size.width, size.height / 256);
    addChild(sky, -10);

    // A few clouds made of overlapping dots, drifting slowly to the right and round again.
    Ptr<DrawNode> clouds = DrawNode::create();
    const Vec2 puffs[] = {{0, 0}, {40, 18}, {85, 4}, {45, -12}};
    const Vec2 at[] = {{90, 560}, {520, 470}, {300, 360}};
    for (const Vec2& cloud : at)
        for (const Vec2& puff : puffs) clouds->drawDot(cloud + puff, 38, Color4F{1, 1, 1, 0.85f});
    // The two moves cancel out, so the endless repeat does not wander off.
    clouds->runAction(RepeatForever::create(Sequence::create(
        {MoveBy::create(12, Vec2(120, 0)), MoveBy::create(12, Vec2(-120, 0))})));
    addChild(clouds, -9);
}

Ptr<Sprite> TestScene::makeBubble(int colour) {
    Ptr<Sprite> bubble = Sprite::createWithSpriteFrame(bubbleFrame(colour));
    // The tag keeps the colour number with the sprite.
    bubble->setTag(colour);
    return bubble;
}

void TestScene::addBoard() {
    Size size = Director::getInstance()->getVisibleSize();
    float top = size.height - 290;
    for (int row = 0; row < kRows; ++row) {
        bool odd = row % 2 == 1;
        // Odd rows are shifted by half a bubble and hold one fewer to stay within the width: three
        // rows of 10 and three of 9 make 57 bubbles.
        for (int column = 0; column < kColumns - (odd ? 1 : 0); ++column) {
            // A fixed pattern, the same at each start: row 2, column 1 gives (1 + 3 + 2) % 5 = 1.
            Ptr<Sprite> bubble = makeBubble((row / 2 + column * 3 + row) % 5);
            // Row 0 starts at x 37.5 and row 1 at 75. Rows are 75 * 0.866, about 65 points, apart,
            // the spacing at which round bubbles nest in each other's gaps.
            bubble->setPosition(kBubbleSize / 2 + column * kBubbleSize + (odd ? kBubbleSize / 2 : 0),
                                top - row * kBubbleSize * 0.866f);
            addChild(bubble, kBubbleZ);
            bubbles_.push_back(bubble);
        }
    }
}

void TestScene::addTitleAndBar() {
    Size size = Director::getInstance()->getVisibleSize();
    Ptr<Label> title = shadowedLabel("Bubble", 110, Color3B::WHITE, Color3B{0x5C, 0x33, 0x17});
    title->setPosition(size.width / 2, size.height - 100);
    title->runAction(RepeatForever::create(Sequence::create(
        {EaseSineInOut::create(ScaleTo::create(1.2f, 1.06f)), EaseSineInOut::create(ScaleTo::create(1.2f, 1.0f))})));
    addChild(title, 10);

    // The bar: a dark rounded track, and a green fill that grows from the left and starts over.
    const Size bar(420, 26);
    Ptr<DrawNode> track = DrawNode::create();
    track->drawSolidRect(Vec2(-6, -6), Vec2(bar.width + 6, bar.height + 6), Color4F{0.36f, 0.2f, 0.09f, 0.85f});
    track->setPosition(size.width / 2 - bar.width / 2, size.height - 200);
    addChild(track, 10);
    Ptr<Sprite> fill = Sprite::createWithTexture(
        demo::makeGradientTexture({0x7D, 0xE0, 0x6A}, {0x2E, 0x8B, 0x47}, int(bar.width), int(bar.height)));
    Ptr<ProgressTimer> progress = ProgressTimer::create(fill);
    progress->setType(ProgressTimer::Type::BAR);
    // The midpoint pins the left edge, and the change rate below lets only the width follow the
    // percentage; the height stays full.
    progress->setMidpoint(Vec2(0, 0));
    progress->setBarChangeRate(Vec2(1, 0));
    progress->setAnchorPoint(Vec2::ZERO);
    progress->runAction(RepeatForever::create(Sequence::create(
        {ProgressFromTo::create(4, 0, 100), DelayTime::create(0.6f)})));
    track->addChild(progress);
}

void TestScene::addShooterAndFloor() {
    Size size = Director::getInstance()->getVisibleSize();
    Ptr<LayerColor> floor = LayerColor::create(Color4B(0x8B, 0x5A, 0x2B, 255), size.width, 110);
    addChild(floor, kFloorZ);
    Ptr<LayerColor> grain = LayerColor::create(Color4B(0xB0, 0x7A, 0x45, 255), size.width, 10);
    grain->setPosition(0, 100);
    floor->addChild(grain);
    Ptr<Label> hint = Label::createWithTTF("Click a bubble to pop it, or the sky to shoot", kFont, 30,
                                           Size(700, 0), TextHAlignment::CENTER);
    hint->setTextColor(Color4B(0xFF, 0xF4, 0xDC, 255));
    hint->setPosition(size.width / 2, 52);
    floor->addChild(hint);
    loadShooter();
}

void TestScene::loadShooter() {
    shooter_ = makeBubble(nextColour_);
    // Steps of 2 modulo 5 reach all five colours: 0, 2, 4, 1, 3, then 0 again.
    nextColour_ = (nextColour_ + 2) % 5;
    shooter_->setPosition(kShooterAt);
    shooter_->setScale(0.2f);
    // Grows in from a fifth of its size in a quarter of a second. A quick click can interrupt
    // this, which click() allows for.
    shooter_->runAction(EaseBackOut::create(ScaleTo::create(0.25f, 1)));
    addChild(shooter_, kShooterZ);
}

void TestScene::listenForInput() {
    auto touch = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; otherwise its end would not be delivered and no click would
    // happen.
    touch->onTouchBegan = [](Touch*, Event*) { return true; };
    touch->onTouchEnded = [this](Touch* t, Event*) { click(t->getLocation()); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touch, this);

    auto keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [](EventKeyboard::KeyCode key, Event*) {
        if (key == EventKeyboard::KeyCode::KEY_BACK) Director::getInstance()->end();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void TestScene::click(const Vec2& point) {
    // Bubbles are direct children of the scene, so their positions compare with the point
    // directly. A bubble still in flight is in the list too and can be popped where it is at that
    // moment.
    auto hit = std::find_if(bubbles_.begin(), bubbles_.end(), [&](const Ptr<Sprite>& b) {
        return b->getPosition().distance(point) <= kBubbleSize / 2;
    });
    if (hit != bubbles_.end()) {
        // Holds its own reference, because erasing destroys the list's one and makes `hit`
        // invalid.
        Ptr<Sprite> bubble = *hit;
        bubbles_.erase(hit);
        ++pops_;
        // Already off the list, the bubble cannot be hit twice while it fades; the scene keeps it
        // until RemoveSelf.
        bubble->runAction(Sequence::create(
            {Spawn::create({ScaleTo::create(0.18f, 1.5f), FadeOut::create(0.18f)}), RemoveSelf::create()}));
        return;
    }
    if (!shooter_) return;
    ++shots_;
    Ptr<Sprite> shot = shooter_;
    float seconds = shot->getPosition().distance(point) / kShotSpeed;
    // Stops a growth that is still running, and the next line sets the full size it may not have
    // reached.
    shot->stopAllActions();
    shot->setScale(1);
    shot->runAction(MoveTo::create(seconds, point));
    bubbles_.push_back(shot);
    // Replaces shooter_, so it comes after the fired bubble has been handed to the list.
    loadShooter();
}

bool TestSceneApp::onLaunch() {
    Director::getInstance()->runWithScene(TestScene::create());
    return true;
}
