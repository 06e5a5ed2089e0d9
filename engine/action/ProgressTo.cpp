/*
 * Moves a timer's percentage in a straight line from a start to an end value, by the fraction t
 * passed to update. The plain variant reads its start from the timer when it begins; the from-to
 * variant uses a stored one and shares the same update. Clones are built from the settings, not
 * from a run's progress.
 */
#include "engine/action/ProgressTo.h"

#include "engine/scene/ProgressTimer.h"

namespace eng {

Ptr<ProgressTo> ProgressTo::create(float duration, float percentage) {
    return createWith<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
    to_ = percentage;
    return initWithDuration(duration);
}

Ptr<Action> ProgressTo::clone() const { return create(duration_, to_); }

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    from_ = timer ? timer->getPercentage() : 0;
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.25 gives 20 + 60 * 0.25 = 35.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_)) timer->setPercentage(from_ + (to_ - from_) * t);
}

Ptr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createWith<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    start_ = fromPercentage;
    return ProgressTo::init(duration, toPercentage);
}

Ptr<Action> ProgressFromTo::clone() const { return create(duration_, start_, to_); }
Ptr<Action> ProgressFromTo::reverse() const { return create(duration_, to_, start_); }

void ProgressFromTo::startWithTarget(Node* target) {
    // Bypasses ProgressTo::startWithTarget, which would read from_ from the timer.
    ActionInterval::startWithTarget(target);
    from_ = start_;
}

} // namespace eng
