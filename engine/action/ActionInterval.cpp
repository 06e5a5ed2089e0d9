/*
 * Animates a node by computing each value from a captured start and the progress t, not by adding
 * to the node's current value. init stores the parameters and the duration, startWithTarget reads
 * the node's state, and update writes the value for t, so update depends on startWithTarget having
 * run. Another writer of the same property is therefore overwritten at the next update. Once t
 * reaches 1 the end value is written directly, which keeps interpolation rounding out of the final
 * state.
 */
#include "engine/action/ActionInterval.h"

#include "engine/scene/Node.h"

#include <cmath>

namespace eng {

namespace {
// The second argument is the change, not the end point: from (10, 0) with a delta of (20, 0), t =
// 0.25 gives (15, 0).
Vec2 lerp(const Vec2& from, const Vec2& delta, float t) { return from + delta * t; }
} // namespace

// --- move ---------------------------------------------------------------------------------

Ptr<MoveTo> MoveTo::create(float duration, const Vec2& position) { return createWith<MoveTo>(duration, position); }

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

Ptr<Action> MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    // The change can't be worked out in init, because the starting position is known only now.
    // Starting the action again from another place gives a new delta to the same end.
    delta_ = end_ - start_;
}

void MoveTo::update(float t) {
    // start_ + delta_ may differ from end_ by a rounding error, so the last step uses end_ itself.
    if (target_) target_->setPosition(t >= 1 ? end_ : lerp(start_, delta_, t));
}

Ptr<MoveBy> MoveBy::create(float duration, const Vec2& delta) { return createWith<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

Ptr<Action> MoveBy::clone() const { return create(duration_, delta_); }
Ptr<Action> MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Positions count from start_, so two of these running together on one node do not add up; the
    // later update wins.
    if (target_) target_->setPosition(t >= 1 ? start_ + delta_ : lerp(start_, delta_, t));
}

// --- scale --------------------------------------------------------------------------------

Ptr<ScaleTo> ScaleTo::create(float duration, float scale) { return createWith<ScaleTo>(duration, scale, scale); }

Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createWith<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

Ptr<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

Ptr<ScaleBy> ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }

Ptr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    Ptr<ScaleBy> action(new ScaleBy());
    // The inherited init puts the factors into endX_ and endY_, where they are not yet end scales.
    // startWithTarget replaces them, using the copies kept in byX_ and byY_.
    action->init(duration, scaleX, scaleY);
    action->byX_ = scaleX;
    action->byY_ = scaleY;
    return action;
}

Ptr<Action> ScaleBy::clone() const { return create(duration_, byX_, byY_); }

Ptr<Action> ScaleBy::reverse() const {
    // A factor of 0 has no reciprocal, so callers must be ready for null. Otherwise a factor of 2
    // reverses to 0.5, taking a scale of 3 to 6 and back to 3.
    if (byX_ == 0 || byY_ == 0) return nullptr;
    return create(duration_, 1 / byX_, 1 / byY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scales that the base call has just read. A start of 1.5 with a factor of 2
    // ends at 3; running the action again from there ends at 6.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// --- rotate -------------------------------------------------------------------------------

Ptr<RotateTo> RotateTo::create(float duration, float degrees) { return createWith<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

Ptr<Action> RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The shorter way: a turn of at most half a revolution either way.
    float d = std::fmod(end_ - start_, 360.0f);
    // fmod keeps the sign of the difference, so d lies between -360 and 360 and one correction is
    // enough. From 350 to 10, d is -340 and becomes 20; from 10 to 350 it is 340 and becomes -20.
    // Exactly 180 either way is left alone.
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    delta_ = d;
}

void RotateTo::update(float t) {
    // Going from 350 to 10, the written angle climbs towards 370 and the last step then sets 10,
    // which is the same direction.
    if (target_) target_->setRotation(t >= 1 ? end_ : start_ + delta_ * t);
}

Ptr<RotateBy> RotateBy::create(float duration, float degrees) { return createWith<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    // The amount is not reduced to one turn, so 720 spins the node twice.
    delta_ = degrees;
    return initWithDuration(duration);
}

Ptr<Action> RotateBy::clone() const { return create(duration_, delta_); }
Ptr<Action> RotateBy::reverse() const { return create(duration_, -delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(t >= 1 ? start_ + delta_ : start_ + delta_ * t);
}

// --- jump ---------------------------------------------------------------------------------

Ptr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createWith<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // With 0 jumps the arc in update would vanish, so anything below 1 counts as one hop.
    jumps_ = jumps < 1 ? 1 : jumps;
    return initWithDuration(duration);
}

Ptr<Action> JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
Ptr<Action> JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setPosition(start_ + delta_);
        return;
    }
    // Each hop is a parabola that peaks at `height` halfway through it.
    float frac = std::fmod(t * jumps_, 1.0f);
    // frac * (1 - frac) is at most 0.25, hence the factor 4. With two jumps, t = 0.25 gives frac
    // 0.5 and the full height, and t = 0.5 gives frac 0, back on the straight line between the
    // hops.
    float y = height_ * 4 * frac * (1 - frac);
    target_->setPosition(start_ + Vec2(delta_.x * t, delta_.y * t + y));
}

Ptr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    Ptr<JumpTo> action(new JumpTo());
    // The zero delta holds only until startWithTarget, which computes the real one from end_.
    action->init(duration, Vec2::ZERO, height, jumps);
    action->end_ = position;
    return action;
}

Ptr<Action> JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base call, which sets start_. JumpBy::update then works unchanged with this
    // delta.
    delta_ = end_ - start_;
}

// --- fade ---------------------------------------------------------------------------------

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) { return createWith<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

Ptr<Action> FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t >= 1) {
        target_->setOpacity(end_);
        return;
    }
    float value = start_ + (static_cast<float>(end_) - start_) * t;
    // Rounded rather than truncated: halfway from 0 to 255 is 127.5, which is written as 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

Ptr<FadeIn> FadeIn::create(float duration) {
    Ptr<FadeIn> action(new FadeIn());
    action->init(duration, 255);
    return action;
}

Ptr<Action> FadeIn::clone() const { return create(duration_); }
Ptr<Action> FadeIn::reverse() const { return FadeOut::create(duration_); }

Ptr<FadeOut> FadeOut::create(float duration) {
    Ptr<FadeOut> action(new FadeOut());
    action->init(duration, 0);
    return action;
}

Ptr<Action> FadeOut::clone() const { return create(duration_); }
Ptr<Action> FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- delay --------------------------------------------------------------------------------

Ptr<DelayTime> DelayTime::create(float duration) { return createWith<DelayTime>(duration); }
Ptr<Action> DelayTime::clone() const { return create(duration_); }
// A wait is the same in both directions, so the reverse has the same duration.
Ptr<Action> DelayTime::reverse() const { return create(duration_); }

} // namespace eng
