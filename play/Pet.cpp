/*
 * Shows the pet that passes bubbles to the launcher and decides when it can supply a special one.
 * The picture runs either an idle blink loop or a pass animation that returns to idle, both under
 * one tag so that starting one stops the other. The frame size measured during setup places the
 * hands, the shadow and the experience number.
 */
#include "play/Pet.h"

#include "engine/action/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "gameplay/bubble/BubbleKind.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivAnimationManager.h"

#include <string>

namespace {
constexpr int kPassFrames = 9;
constexpr float kPassFrameDelay = 0.05f;
constexpr int kBlinkFrames = 2;
constexpr float kBlinkFrameDelay = 0.1f;
constexpr float kIdlePause = 10.0f;
constexpr int kSupplyEveryShots = 8;

std::string petName(int petIndex, const char* what) { return "pet" + std::to_string(petIndex) + what; }
} // namespace

eng::Ptr<Pet> Pet::create(int petIndex) { return eng::createWith<Pet>(petIndex); }

bool Pet::initWithPetIndex(int petIndex) {
    if (!eng::Node::init()) return false;
    petIndex_ = petIndex;
    // Only pets 0 and 1 get a supply interval and a special kind here; other indexes leave both
    // fields at their initial values.
    if (petIndex == 0) {
        supplyInterval_ = kSupplyEveryShots;
        specialBubbleIndex_ = BUBBLE_KIND_UNIVERSAL;
    } else if (petIndex == 1) {
        supplyInterval_ = kSupplyEveryShots;
        specialBubbleIndex_ = BUBBLE_KIND_BOMB;
    }
    picture_ = eng::Sprite::create();
    picture_->setSpriteFrame(petName(petIndex, "_pass_0.png"));
    picture_->setScaleX(-1);
    addChild(picture_);
    // Must follow the first setSpriteFrame(), since the sprite is created empty and has no useful
    // size before it.
    frameSize_ = picture_->getContentSize();

    eng::Ptr<eng::Sprite> shadow = eng::Sprite::createWithSpriteFrameName("girl_shadow.png");
    shadow->setPosition(0.15f * frameSize_.width, -0.5f * frameSize_.height);
    shadow->setScale(0.7f);
    addChild(shadow, -1);
    playIdleLoop();
    return true;
}

// Relative to the picture's centre: a 200 by 200 frame puts the hands at (60, -30).
eng::Vec2 Pet::getHandsPosition() const { return eng::Vec2(0.3f * frameSize_.width, -0.15f * frameSize_.height); }

bool Pet::canSupplySpecialBubble() const {
    if (supplyInterval_ == kNoSupply) return false;
    // True at every multiple of the interval: with 8, after 16 shots but not after 17. A count of
    // 0 also passes.
    return LevelData::getInstance()->getShootOutBubbleCount() % supplyInterval_ == 0;
}

void Pet::playIdleLoop() {
    picture_->stopActionByTag(kAnimationTag);
    // Two frames at 0.1 s and then a 10 s pause, so the pet blinks about every 10.2 s.
    eng::Ptr<eng::Action> idle = eng::RepeatForever::create(eng::Sequence::create(
        {eng::Animate::create(KivAnimationManager::getAnimationByName(petName(petIndex_, "_blink"), kBlinkFrames,
                                                                      kBlinkFrameDelay)),
         eng::DelayTime::create(kIdlePause)}));
    idle->setTag(kAnimationTag);
    picture_->runAction(idle);
}

void Pet::playPassBallAnimation() {
    picture_->stopActionByTag(kAnimationTag);
    // Nine frames at 0.05 s take 0.45 s. The closing call is needed because the idle loop was
    // stopped above and would not come back by itself.
    eng::Ptr<eng::Action> pass = eng::Sequence::create(
        {eng::Animate::create(
             KivAnimationManager::getAnimationByName(petName(petIndex_, "_pass"), kPassFrames, kPassFrameDelay)),
         eng::CallFunc::create([this] { playIdleLoop(); })});
    pass->setTag(kAnimationTag);
    picture_->runAction(pass);
}

void Pet::showPetAddExpEffect() {
    const char* strip = "num/double_hit_num.png";
    eng::Texture2D* picture = eng::TextureCache::getInstance()->addImage(strip);
    if (!picture) return;
    eng::Ptr<eng::Label> number =
        eng::Label::createWithCharMap(strip, picture->getPixelsWide() / 10, picture->getPixelsHigh(), '0');
    if (!number) return;
    number->setString("100");
    number->setPosition(0.15f * frameSize_.width, 0.5f * frameSize_.height);
    // Starts invisible for the fade in. The fades last 1 s and the rise 0.8 s, so the number hangs
    // still for the final 0.2 s and is then removed.
    number->setOpacity(0);
    number->setScale(0.6f);
    number->runAction(eng::Sequence::create(
        {eng::Spawn::create({eng::MoveBy::create(0.8f, eng::Vec2(0, 50)),
                             eng::Sequence::create({eng::FadeIn::create(0.5f), eng::FadeOut::create(0.5f)})}),
         eng::RemoveSelf::create()}));
    addChild(number);
}
