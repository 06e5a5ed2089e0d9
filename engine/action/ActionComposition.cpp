/*
 * Combines actions into larger ones. Sequence, Spawn and Repeat turn their own progress back into
 * seconds and drive their children through update(), so the children's own elapsed time is not
 * used. RepeatForever has no end and passes frame time to its inner action's step() instead. A
 * child may stop the whole composition from inside its update; stop() clears target_, which is why
 * the loops check it after each such call.
 */
#include "engine/action/ActionComposition.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
using List = std::vector<Ptr<FiniteTimeAction>>;

// Lets the rest of the code use the stored children without null checks.
List withoutNulls(const List& actions) {
    List out;
    for (const auto& a : actions)
        if (a) out.push_back(a);
    return out;
}

// Copies (or reverses) every child; null if one of them cannot be.
bool transformAll(const List& in, List& out, bool reversed) {
    out.clear();
    for (const auto& a : in) {
        auto copy = dynamicPtrCast<FiniteTimeAction>(reversed ? a->reverse() : a->clone());
        // One child that cannot be copied fails the whole list, so the caller returns null rather
        // than a shortened composition.
        if (!copy) return false;
        out.push_back(copy);
    }
    return true;
}

// True when `local` seconds of a child lasting `duration` have reached its end.
bool reachedEnd(double local, double duration) {
    // The zero test comes first, so callers that divide by the duration do so only when it is
    // positive.
    return duration <= 0 || local >= duration - ActionInterval::kEndTolerance;
}
} // namespace

// --- Sequence -----------------------------------------------------------------------------

Ptr<Sequence> Sequence::create(std::initializer_list<Ptr<FiniteTimeAction>> actions) { return create(List(actions)); }

Ptr<Sequence> Sequence::create(const List& actions) { return createWith<Sequence>(actions); }

Ptr<Sequence> Sequence::createWithTwoActions(Ptr<FiniteTimeAction> first, Ptr<FiniteTimeAction> second) {
    return create(List{std::move(first), std::move(second)});
}

bool Sequence::init(const List& actions) {
    actions_ = withoutNulls(actions);
    starts_.clear();
    double total = 0;
    // Each child starts where the previous ones end: durations 1, 0 and 2 give starts 0, 1, 1 and
    // a total of 3.
    for (const auto& a : actions_) {
        starts_.push_back(total);
        total += a->getDuration();
    }
    return initWithDuration(static_cast<float>(total));
}

Ptr<Action> Sequence::clone() const {
    List copies;
    if (!transformAll(actions_, copies, false)) return nullptr;
    return create(copies);
}

Ptr<Action> Sequence::reverse() const {
    List reversed;
    if (!transformAll(actions_, reversed, true)) return nullptr;
    // Each child is already reversed; the order must be turned round too, so that the last one is
    // undone first.
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

// Starts no child yet. update() starts each one when its turn comes, so it begins from the state
// its predecessor left on the node.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current child can be running; update() has already stopped the earlier ones.
    if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!target_) return;
    Ptr<Action> keep(this); // a child may remove our node, and with it this action
    double time = t >= 1 ? duration_ : static_cast<double>(t) * duration_;
    // One long frame may finish several children. With durations 1, 1 and 2 and t = 0.625, time is
    // 2.5: the first two get update(1) and the third gets 0.5 / 2 = 0.25.
    while (current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_].get();
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        double duration = child->getDuration();
        double local = time - starts_[current_];
        // At t = 1 the time is ignored and every child left is run to its end, so rounding in the
        // start times cannot leave one out.
        if (t < 1 && !reachedEnd(local, duration)) {
            child->update(static_cast<float>(local / duration));
            return;
        }
        child->update(1);
        if (!target_) return; // stopped from inside the child
        child->stop();
        currentStarted_ = false;
        ++current_;
    }
}

// --- Spawn --------------------------------------------------------------------------------

Ptr<Spawn> Spawn::create(std::initializer_list<Ptr<FiniteTimeAction>> actions) { return create(List(actions)); }

Ptr<Spawn> Spawn::create(const List& actions) { return createWith<Spawn>(actions); }

bool Spawn::init(const List& actions) {
    actions_ = withoutNulls(actions);
    float longest = 0;
    // The longest child sets the duration; shorter ones finish early and are skipped from then on.
    for (const auto& a : actions_) longest = std::max(longest, a->getDuration());
    return initWithDuration(longest);
}

Ptr<Action> Spawn::clone() const {
    List copies;
    if (!transformAll(actions_, copies, false)) return nullptr;
    return create(copies);
}

Ptr<Action> Spawn::reverse() const {
    List reversed;
    if (!transformAll(actions_, reversed, true)) return nullptr;
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // One flag per child, cleared on every start so that the spawn can run again.
    finished_.assign(actions_.size(), 0);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < actions_.size() && i < finished_.size(); ++i)
        if (!finished_[i]) actions_[i]->stop();
    // Marks all children finished, so a second stop() does not stop them again.
    finished_.assign(actions_.size(), 1);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    Ptr<Action> keep(this);
    double time = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        double duration = actions_[i]->getDuration();
        // With durations 1 and 4 and t = 0.5, time is 2: the first child ends with update(1), the
        // second gets 2 / 4 = 0.5.
        bool ends = t >= 1 || reachedEnd(time, duration);
        actions_[i]->update(ends ? 1.0f : static_cast<float>(time / duration));
        // A stop() from inside the child has already stopped it along with the other unfinished
        // ones.
        if (!target_) return;
        if (ends) {
            finished_[i] = 1;
            actions_[i]->stop();
        }
    }
}

// --- Repeat -------------------------------------------------------------------------------

Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, unsigned times) {
    return createWith<Repeat>(std::move(action), times);
}

bool Repeat::init(Ptr<FiniteTimeAction> action, unsigned times) {
    if (!action) return false;
    inner_ = std::move(action);
    times_ = std::max(1u, times);
    // Multiplied in double and rounded to float once: 3 rounds of 0.5 seconds last 1.5.
    return initWithDuration(static_cast<float>(static_cast<double>(inner_->getDuration()) * times_));
}

Ptr<Action> Repeat::clone() const {
    auto copy = dynamicPtrCast<FiniteTimeAction>(inner_->clone());
    return copy ? Ptr<Action>(create(copy, times_)) : nullptr;
}

Ptr<Action> Repeat::reverse() const {
    auto reversed = dynamicPtrCast<FiniteTimeAction>(inner_->reverse());
    return reversed ? Ptr<Action>(create(reversed, times_)) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop() {
    if (innerRunning_) inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_) return;
    Ptr<Action> keep(this);
    double round = inner_->getDuration();
    double time = t >= 1 ? round * times_ : static_cast<double>(t) * duration_;
    // Finishes as many rounds as the time covers. With 3 rounds of 0.5 and t = 0.8, time is 1.2:
    // two rounds end and the third gets 0.2 / 0.5 = 0.4.
    while (completed_ < times_) {
        if (!innerRunning_) {
            // A fresh start for each round makes the inner action begin from the node's present
            // state.
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        double local = time - round * completed_;
        if (t < 1 && !reachedEnd(local, round)) {
            inner_->update(static_cast<float>(local / round));
            return;
        }
        inner_->update(1);
        if (!target_) return;
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
}

// --- RepeatForever ------------------------------------------------------------------------

Ptr<RepeatForever> RepeatForever::create(Ptr<ActionInterval> action) { return createWith<RepeatForever>(std::move(action)); }

bool RepeatForever::init(Ptr<ActionInterval> action) {
    if (!action) return false;
    inner_ = std::move(action);
    return true;
}

Ptr<Action> RepeatForever::clone() const {
    auto copy = dynamicPtrCast<ActionInterval>(inner_->clone());
    return copy ? Ptr<Action>(create(copy)) : nullptr;
}

Ptr<Action> RepeatForever::reverse() const {
    auto reversed = dynamicPtrCast<ActionInterval>(inner_->reverse());
    return reversed ? Ptr<Action>(create(reversed)) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // The inner action is stopped only while it is bound to a target.
    if (inner_->getTarget()) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    Ptr<Action> keep(this);
    inner_->step(dt);
    // target_ is checked first: if the step stopped this action, the inner one must not be
    // restarted.
    if (!target_ || !inner_->isDone()) return;
    // Carry the overshoot into the next round (at most one restart per frame).
    double over = static_cast<double>(inner_->getElapsed()) - inner_->getDuration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // With a duration of 1 and 1.25 elapsed, 0.25 goes into the new round. After 5 seconds the
    // overshoot of 4 is cut to 1 and the rest is dropped. A zero-length inner action waits for the
    // next frame.
    if (over > ActionInterval::kEndTolerance && inner_->getDuration() > 0)
        inner_->step(static_cast<float>(std::min(over, static_cast<double>(inner_->getDuration()))));
}

} // namespace eng
