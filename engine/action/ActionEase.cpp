/*
 * Changes the pace of an inner action without changing its length. The wrapper takes the inner
 * duration at init and keeps the time itself; on each update it bends t with ease() and hands the
 * result to the inner update(). The inner action is started and stopped along with the wrapper,
 * and its step() is not used. Two macros generate create, clone and reverse for the concrete
 * classes, which then differ only in their curves.
 */
#include "engine/action/ActionEase.h"

#include <cmath>

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;

// Curves pinned at both ends so the eased action lands exactly.
float pinned(float t, float value) {
    // Some raw curves miss their ends: the exponential one gives 2^-10, about 0.001, at t = 0.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return value;
}
} // namespace

bool ActionEase::init(Ptr<ActionInterval> inner) {
    if (!inner) return false;
    inner_ = std::move(inner);
    return initWithDuration(inner_->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_->getTarget()) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Ignored once stopped, when the inner action has no target either.
    if (target_) inner_->update(ease(t));
}

bool ActionEaseRate::init(Ptr<ActionInterval> inner, float rate) {
    rate_ = rate;
    return ActionEase::init(std::move(inner));
}

namespace {
template <class E>
Ptr<E> makeRate(Ptr<ActionInterval> inner, float rate) {
    Ptr<E> e(new E());
    // A null inner action makes init() fail and yields an empty Ptr.
    if (!e->init(std::move(inner), rate)) return {};
    return e;
}
template <class E>
Ptr<E> make(Ptr<ActionInterval> inner) {
    Ptr<E> e(new E());
    if (!e->init(std::move(inner))) return {};
    return e;
}
Ptr<ActionInterval> cloneInner(const ActionInterval* inner) { return dynamicPtrCast<ActionInterval>(inner->clone()); }
Ptr<ActionInterval> reverseInner(const ActionInterval* inner) { return dynamicPtrCast<ActionInterval>(inner->reverse()); }
} // namespace

// Reverse names the class that wraps the reversed inner action. If the inner action cannot be
// copied or reversed, create() receives null, so clone() or reverse() returns null as well.
#define ENG_DEFINE_EASE_RATE(Name, Reverse)                                                          \
    Ptr<Name> Name::create(Ptr<ActionInterval> inner, float rate) { return makeRate<Name>(std::move(inner), rate); } \
    Ptr<Action> Name::clone() const { return create(cloneInner(inner_.get()), rate_); }             \
    Ptr<Action> Name::reverse() const { return Reverse::create(reverseInner(inner_.get()), rate_); }

#define ENG_DEFINE_EASE(Name, Reverse)                                                               \
    Ptr<Name> Name::create(Ptr<ActionInterval> inner) { return make<Name>(std::move(inner)); }      \
    Ptr<Action> Name::clone() const { return create(cloneInner(inner_.get())); }                    \
    Ptr<Action> Name::reverse() const { return Reverse::create(reverseInner(inner_.get())); }

// In and Out curves name each other as their reverse; the InOut curves are symmetric and name
// themselves.
ENG_DEFINE_EASE_RATE(EaseIn, EaseOut)
ENG_DEFINE_EASE_RATE(EaseOut, EaseIn)
ENG_DEFINE_EASE_RATE(EaseInOut, EaseInOut)
ENG_DEFINE_EASE(EaseBackIn, EaseBackOut)
ENG_DEFINE_EASE(EaseBackOut, EaseBackIn)
ENG_DEFINE_EASE(EaseSineIn, EaseSineOut)
ENG_DEFINE_EASE(EaseSineOut, EaseSineIn)
ENG_DEFINE_EASE(EaseSineInOut, EaseSineInOut)
ENG_DEFINE_EASE(EaseExponentialIn, EaseExponentialOut)
ENG_DEFINE_EASE(EaseExponentialOut, EaseExponentialIn)
ENG_DEFINE_EASE(EaseExponentialInOut, EaseExponentialInOut)

float EaseIn::ease(float t) const { return pinned(t, std::pow(t, rate_)); }

// Uses the inverse exponent: at rate 2, t = 0.25 gives 0.5, where EaseIn gives 0.0625.
float EaseOut::ease(float t) const { return pinned(t, std::pow(t, 1 / rate_)); }

float EaseInOut::ease(float t) const {
    // Each half of the time covers half of the way: at rate 2, t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    float u = t * 2;
    float v = u < 1 ? 0.5f * std::pow(u, rate_) : 1 - 0.5f * std::pow(2 - u, rate_);
    return pinned(t, v);
}

float EaseBackIn::ease(float t) const {
    const float s = kBackOvershoot;
    // Dips below 0 before moving forward: t = 0.5 gives about -0.088, so the inner update() must
    // accept values outside 0..1.
    return pinned(t, t * t * ((s + 1) * t - s));
}

float EaseBackOut::ease(float t) const {
    const float s = kBackOvershoot;
    float u = t - 1;
    // The mirror image of EaseBackIn, passing 1 before settling: t = 0.5 gives about 1.088.
    return pinned(t, u * u * ((s + 1) * u + s) + 1);
}

float EaseSineIn::ease(float t) const { return pinned(t, 1 - std::cos(t * kPi / 2)); }

float EaseSineOut::ease(float t) const { return pinned(t, std::sin(t * kPi / 2)); }

float EaseSineInOut::ease(float t) const { return pinned(t, -0.5f * (std::cos(kPi * t) - 1)); }

float EaseExponentialIn::ease(float t) const { return pinned(t, std::pow(2.0f, 10 * (t - 1))); }

float EaseExponentialOut::ease(float t) const { return pinned(t, 1 - std::pow(2.0f, -10 * t)); }

float EaseExponentialInOut::ease(float t) const {
    float u = t * 2;
    // Both halves give 0.5 at u = 1, so the curve has no jump in the middle.
    float v = u < 1 ? 0.5f * std::pow(2.0f, 10 * (u - 1)) : 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
    return pinned(t, v);
}

} // namespace eng
