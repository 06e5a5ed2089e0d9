/*
 * Holds the target and progress that actions share: step() accumulates frame time and passes a
 * fraction to update(), which subclasses fill in.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() { target_ = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(0.0f, duration);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

void ActionInterval::step(float dt) {
    elapsed_ += std::max(0.0f, dt);
    started_ = true;
    // Without this branch a zero duration would divide by zero below.
    if (duration_ <= 0) {
        update(1);
        return;
    }
    double t = elapsed_ / duration_;
    if (elapsed_ >= duration_ - kEndTolerance) t = 1;
    update(static_cast<float>(std::min(1.0, t)));
}

// started_ keeps a zero-length action from counting as done before its update(1) has run.
bool ActionInterval::isDone() const { return started_ && elapsed_ >= duration_ - kEndTolerance; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) { runOnce(); }

void ActionInstant::runOnce() {
    if (done_) return;
    // Set before update(), so a nested call from inside it cannot run the action twice.
    done_ = true;
    update(1);
}

} // namespace eng
