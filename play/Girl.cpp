/*
 * Animates the shooter and her aiming arrow. Aiming feeds setFireAngle(), which rotates the arrow
 * and picks a body pose from the clamped angle kept in lastAngle_; shootBubble() reads that angle
 * to choose the throw and then clears it. The skeleton may be missing, in which case the arrow,
 * sounds and cheering flag still work.
 */
#include "play/Girl.h"

#include "engine/action/Actions.h"
#include "engine/scene/Skeleton.h"
#include "kit/KivSoundEngine.h"
#include "progress/GameData.h"

#include <cmath>

namespace {
const char* const kIdle = "DaiJi-ZY";
const char* const kTurned = "DaiJi-Z-ZY"; // drawn facing left
const char* const kThrow = "PaoQiu";
const char* const kThrowSideways = "PaoQiu-Z";
const char* const kCheer = "ShengLi-01";
const char* const kWin = "ShengLi-02";
const char* const kLose = "ShiBai-01";
const char* const kLoseLoop = "ShiBai-02";
constexpr float kHandsHeight = 80;
constexpr float kThrowSideAngle = 5;
constexpr int kCheerActionTag = 61;
} // namespace

bool Girl::init() {
    if (!eng::Node::init()) return false;
    skeleton_ = eng::Skeleton::create("game/girl.json", "game/girl.atlas", 1);
    if (skeleton_) addChild(skeleton_);
    arrow_ = eng::Sprite::createWithSpriteFrameName("arrow.png");
    // Anchored at the middle of its bottom edge, the arrow turns about her hands.
    arrow_->setAnchorPoint(eng::Vec2(0.5f, 0));
    arrow_->setPosition(getHandsPosition());
    addChild(arrow_);
    addChild(eng::Sprite::createWithSpriteFrameName("girl_shadow.png"), -1);
    setLoop(kIdle);
    hideArrow();
    return true;
}

eng::Vec2 Girl::getHandsPosition() const {
    // Scaled with the resources: at a scale of 0.5 the hands are at y = 40.
    return eng::Vec2(0, kHandsHeight * GameData::getInstance()->getResourceScale());
}

void Girl::setLoop(const char* animation) {
    if (skeleton_) skeleton_->setAnimation(0, animation, true);
}

// The turned pose faces left; aiming right shows it mirrored.
void Girl::setMirrored(bool mirrored) {
    if (skeleton_) skeleton_->setScaleX(mirrored ? -1 : 1);
}

void Girl::reset() {
    setLoop(kIdle);
    hideArrow();
}

void Girl::setFireAngle(const eng::Vec2& target) {
    const eng::Vec2 me = getPosition();
    const float raw =
        std::atan((target.x - me.x) / (target.y - (me.y + getHandsPosition().y))) * 180.0f / 3.14f;
    arrow_->setRotation(raw);

    // The arrow follows the raw angle, the body a clamped one: 10 becomes 0 and 88 becomes 85.
    float a = raw;
    if (std::fabs(raw) < kStraightAngle) a = 0;
    else if (raw > kMaxAngle) a = kMaxAngle;
    else if (raw < -kMaxAngle) a = -kMaxAngle;

    // The pose changes only when the angle crosses between left, straight and right. Setting it on
    // every touch move would keep restarting the loop from its first frame.
    const float prev = lastAngle_;
    if (prev > kStraightAngle) {
        if (std::fabs(a) < kStraightAngle) {
            setLoop(kIdle);
        } else if (a < -kStraightAngle) {
            setLoop(kTurned);
            setMirrored(false);
        }
    } else if (prev < -kStraightAngle) {
        if (std::fabs(a) < kStraightAngle) {
            setLoop(kIdle);
            setMirrored(false);
        } else if (a > kStraightAngle) {
            setLoop(kTurned);
            setMirrored(true);
        }
    } else if (std::fabs(prev) < kStraightAngle) {
        if (a > kStraightAngle) {
            setLoop(kTurned);
            setMirrored(true);
        } else if (a < -kStraightAngle) {
            setLoop(kTurned);
            setMirrored(false);
        }
    }
    lastAngle_ = a;
}

void Girl::shootBubble() {
    KivSoundEngine::playGameEffect("sound/sound_shoot.wav");
    if (skeleton_) {
        // The kept angle is 0 or at least 15 either way, so this threshold separates straight
        // throws from sideways ones.
        if (lastAngle_ < -kThrowSideAngle) {
            skeleton_->setAnimation(0, kThrowSideways, false);
            setMirrored(false);
        } else if (lastAngle_ > kThrowSideAngle) {
            skeleton_->setAnimation(0, kThrowSideways, false);
            setMirrored(true);
        } else {
            skeleton_->setAnimation(0, kThrow, false);
            setMirrored(false);
        }
        // Queued behind the throw, which plays once, so she returns to idle by herself.
        skeleton_->addAnimation(0, kIdle, true, 0);
    }
    // Counts as straight again, so the next aim to a side is seen as a crossing and sets the
    // turned pose.
    lastAngle_ = 0;
}

void Girl::comboHandler(int comboCount) {
    if (comboCount < kCheerCombo) return;
    if (skeleton_) skeleton_->setAnimation(0, kCheer, false);
    cheering_ = true;
    // Drops the timer of an earlier cheer. If a second combo comes after 0.4 s, cheering_ lasts
    // until 1.0 s instead of ending at 0.6 s.
    stopActionByTag(kCheerActionTag);
    eng::Ptr<eng::Action> cheer = eng::Sequence::create(
        {eng::DelayTime::create(kCheerSeconds), eng::CallFunc::create([this] { cheerEndCallback(); })});
    cheer->setTag(kCheerActionTag);
    runAction(cheer);
}

void Girl::cheerEndCallback() { cheering_ = false; }

void Girl::playFailAnimation() {
    if (!skeleton_) return;
    skeleton_->setAnimation(0, kLose, true);
    skeleton_->addAnimation(0, kLoseLoop, true, 0);
}

void Girl::playSuccessAnimation() { setLoop(kWin); }

void Girl::showArrow() { arrow_->setVisible(true); }

void Girl::hideArrow() { arrow_->setVisible(false); }
