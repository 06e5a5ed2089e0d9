/*
 * Draws a queue bubble and moves it along a list of points. Each motion stores its callback, jumps
 * to the first point and runs one action sequence whose last step reports back with the bubble as
 * sender. Flights and hops keep separate callbacks.
 */
#include "play/MovingBubble.h"

#include "engine/action/Actions.h"
#include "gameplay/bubble/BubbleKind.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr float kPi = 3.1415927f;
constexpr float kHopDelay = 0.15f;
constexpr float kHopDuration = 0.3f;
} // namespace

eng::Ptr<MovingBubble> MovingBubble::create(int bubbleIndex) { return eng::createWith<MovingBubble>(bubbleIndex); }

bool MovingBubble::init(int bubbleIndex) {
    if (!eng::Node::init()) return false;
    addChild(eng::Sprite::createWithSpriteFrameName("bubble_bottom.png"), -1);
    icon_ = eng::Sprite::create();
    addChild(icon_, 0);
    // The icon lies between the bottom and top pictures, so changing the kind only swaps the
    // icon's frame.
    addChild(eng::Sprite::createWithSpriteFrameName("bubble_top.png"), 2);
    resetBubbleIndex(bubbleIndex);
    return true;
}

void MovingBubble::resetBubbleIndex(int bubbleIndex) {
    bubbleIndex_ = bubbleIndex;
    updateIcon();
}

void MovingBubble::updateIcon() {
    if (bubbleIndex_ <= 10) {
        char name[32];
        // Kinds count from 1 and icon files from 0: kind 3 shows bubble_icon_2.png.
        std::snprintf(name, sizeof name, "bubble_icon_%i.png", bubbleIndex_ - 1);
        icon_->setSpriteFrame(name);
    } else if (bubbleIndex_ == BUBBLE_KIND_BOMB) {
        icon_->setSpriteFrame("bubble_bomb.png");
    } else if (bubbleIndex_ == BUBBLE_KIND_THUNDER) {
        icon_->setSpriteFrame("thunder_bubble.png");
    } else if (bubbleIndex_ == BUBBLE_KIND_UNIVERSAL) {
        icon_->setSpriteFrame("universal_bubble.png");
    }
}

void MovingBubble::moveStraightByTrackList(const Track& track, float speed, Callback callback) {
    // Returns before the callback is stored, so a track this short never reports an end.
    if (track.size() < 2) return;
    moveEnded_ = std::move(callback);
    setPosition(track[0]);
    std::vector<eng::Ptr<eng::FiniteTimeAction>> legs;
    for (size_t i = 1; i < track.size(); ++i)
        legs.push_back(eng::MoveTo::create(track[i - 1].distance(track[i]) / speed, track[i]));
    legs.push_back(eng::CallFunc::create([this] { moveEndCallback(); }));
    runAction(eng::Sequence::create(legs));

    const eng::Vec2& a = track[track.size() - 2];
    const eng::Vec2& b = track.back();
    // Worked out at the start of the flight. A final leg from (100, 200) to (0, 300) gives
    // atan(-1), about -0.785, and adding π makes it 2.356. A vertical leg would divide by zero, so
    // it leaves the angle as it was.
    if (a.x != b.x) {
        lastAngle_ = std::atan((b.y - a.y) / (b.x - a.x));
        if (lastAngle_ < 0) lastAngle_ += kPi;
    }
}

void MovingBubble::jumpFollowTrackList(const Track& track, float height, Callback callback) {
    if (track.size() < 2) return;
    jumpEnded_ = std::move(callback);
    setPosition(track[0]);
    std::vector<eng::Ptr<eng::FiniteTimeAction>> hops{eng::DelayTime::create(kHopDelay)};
    // Every hop takes the same time whatever its length; three points mean two hops, 0.75 s with
    // the delay.
    for (size_t i = 1; i < track.size(); ++i) hops.push_back(eng::JumpTo::create(kHopDuration, track[i], height, 1));
    hops.push_back(eng::CallFunc::create([this] { jumpEndCallback(); }));
    runAction(eng::Sequence::create(hops));
}

void MovingBubble::moveEndCallback() {
    // The receiver usually removes us: keep the callback and ourselves alive through the call.
    eng::Ptr<MovingBubble> self(this);
    Callback callback = moveEnded_;
    if (callback) callback(this);
}

void MovingBubble::jumpEndCallback() {
    // Needed for the same reason as in moveEndCallback(): the receiver may drop the last other
    // reference.
    eng::Ptr<MovingBubble> self(this);
    Callback callback = jumpEnded_;
    if (callback) callback(this);
}
