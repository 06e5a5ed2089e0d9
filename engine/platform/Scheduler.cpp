/*
 * Runs three kinds of work in each update(): functions queued for this frame, then per-frame
 * updates, then keyed timers whose time has come. Removing a timer during a frame only marks it;
 * compact() frees it after the loops, so the pointers they hold stay valid. counts_ follows the
 * live timers per target, and pausedTargets_ remembers a pause so that timers added later start
 * paused as well.
 */
#include "engine/platform/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace eng {

// One entry of either list. Each is held by unique_ptr, so its address stays put when the vector
// grows or shifts.
struct Scheduler::Timer {
    const void* target = nullptr;
    std::string key;
    Callback callback;
    int priority = 0;         // per-frame updates only
    int64_t interval = 0;     // microseconds; 0 = every frame
    int64_t delay = 0;        // before the first fire; 0 = one interval
    unsigned repeatsLeft = 0; // fires after the next one
    bool forever = false;
    // Until this is set, delay is the time to wait for; afterwards it is interval.
    bool fired = false;
    int64_t elapsed = 0;
    bool paused = false;
    bool removed = false;
    // Frame during which it was added, or 0 when added between frames. update() raises frame_
    // before comparing, so 0 matches no frame.
    uint64_t addedFrame = 0;
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

int64_t Scheduler::toMicros(double seconds) {
    // Written as a negation so that NaN gives 0 too, along with zero and negative values.
    if (!(seconds > 0)) return 0;
    // A day is far more than any timer needs; bigger values (or infinity) are clamped.
    constexpr double kMax = 86400.0 * 1e6;
    double us = std::min(seconds * 1e6, kMax);
    return static_cast<int64_t>(std::llround(us));
}

Scheduler::Timer* Scheduler::findTimer(const void* target, const std::string& key, bool update) const {
    auto& list = update ? updates_ : timers_;
    // Marked timers are skipped, so a key can be scheduled again while its old entry still awaits
    // compact(). For updates the key is ignored, as a target has just one.
    for (const auto& t : list)
        if (!t->removed && t->target == target && (update || t->key == key)) return t.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!callback || !target) return;
    // A timer found here is reset in place: it keeps its position in the firing order, but its
    // elapsed time and repeat count start over.
    Timer* t = findTimer(target, key, false);
    if (!t) {
        timers_.push_back(std::make_unique<Timer>());
        t = timers_.back().get();
        t->target = target;
        t->key = key;
        ++counts_[target];
    }
    t->callback = std::move(callback);
    t->interval = toMicros(interval);
    t->delay = toMicros(delay);
    t->forever = repeat == REPEAT_FOREVER;
    // Counts the fires after the next one: with repeat 2 it goes 2, 1, 0, and the fire that finds
    // 0 is the last, making three in all.
    t->repeatsLeft = t->forever ? 0 : repeat;
    t->fired = false;
    t->elapsed = 0;
    t->paused = paused || pausedTargets_.count(target) > 0;
    t->addedFrame = updating_ ? frame_ : 0;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    Timer* t = findTimer(target, key, false);
    if (!t) return;
    t->removed = true;
    --counts_[target];
    dirty_ = true;
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    if (!callback || !target) return;
    // Only the callback is replaced; priority and paused state stay. Unschedule first to change
    // those.
    if (Timer* existing = findTimer(target, "", true)) {
        existing->callback = std::move(callback);
        return;
    }
    auto t = std::make_unique<Timer>();
    t->target = target;
    t->callback = std::move(callback);
    t->priority = priority;
    t->paused = paused || pausedTargets_.count(target) > 0;
    t->addedFrame = updating_ ? frame_ : 0;
    ++counts_[target];
    // After every update of the same or lower priority: stable by age.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::unique_ptr<Timer>& u) { return p < u->priority; });
    // For example, a new priority 0 among -1, 0, 0, 5 goes in just before the 5.
    updates_.insert(pos, std::move(t));
}

void Scheduler::unscheduleUpdate(const void* target) {
    Timer* t = findTimer(target, "", true);
    if (!t) return;
    t->removed = true;
    --counts_[target];
    dirty_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    // Done before the early return, so a pause is forgotten even for a target without timers.
    pausedTargets_.erase(target);
    auto& table = counts_;
    auto it = table.find(target);
    if (it == table.end()) return;
    table.erase(it);
    for (auto* list : {&updates_, &timers_})
        for (auto& t : *list)
            if (t->target == target) t->removed = true;
    dirty_ = true;
    if (!updating_) compact();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &timers_})
        for (auto& t : *list) t->removed = true;
    counts_.clear();
    pausedTargets_.clear();
    nextFrame_.clear();
    dirty_ = true;
    if (!updating_) compact();
}

void Scheduler::pauseTarget(const void* target) {
    pausedTargets_.insert(target);
    setTimersPaused(target, true);
}

void Scheduler::resumeTarget(const void* target) {
    // Also starts timers that were scheduled with paused set, not just those stopped by
    // pauseTarget().
    pausedTargets_.erase(target);
    setTimersPaused(target, false);
}

void Scheduler::setTimersPaused(const void* target, bool paused) {
    if (!counts_.count(target)) return;
    for (auto* list : {&updates_, &timers_})
        for (auto& t : *list)
            if (t->target == target) t->paused = paused;
}

bool Scheduler::isTargetPaused(const void* target) const {
    // Looks at the target's own pause only; a timer scheduled with paused set does not make this
    // true.
    return pausedTargets_.count(target) > 0;
}

void Scheduler::performInNextFrame(std::function<void()> fn) {
    if (fn) nextFrame_.push_back(std::move(fn));
}

void Scheduler::update(float dt) {
    // A callback that calls update() gets no nested frame.
    if (updating_) return;
    updating_ = true;
    ++frame_;
    int64_t step = toMicros(dt);

    std::vector<std::function<void()>> queued;
    // Swapped out first, so a function queued by one of these waits for the next frame instead of
    // growing the vector being walked.
    queued.swap(nextFrame_);
    for (auto& fn : queued) fn();

    for (size_t i = 0, n = updates_.size(); i < n; ++i) {
        Timer* t = updates_[i].get();
        if (t->removed || t->paused || t->addedFrame == frame_) continue;
        Callback callback = t->callback; // the callback may unschedule or replace itself
        callback(dt);
    }

    // New timers are appended past n, and nothing is erased before compact(), so the index stays
    // valid through the callbacks.
    for (size_t i = 0, n = timers_.size(); i < n; ++i) {
        Timer* t = timers_[i].get();
        if (t->removed || t->paused || t->addedFrame == frame_) continue;
        t->elapsed += step;
        int64_t due = (!t->fired && t->delay > 0) ? t->delay : t->interval;
        // At 60 frames per second a step is 16667 µs. A 0.05 s timer has 33334 after two frames
        // and 50001 after three, so it fires and carries 1 µs over.
        if (t->elapsed < due) continue;
        t->elapsed -= due;
        // At most one fire per frame, so the carried time never exceeds one interval.
        t->elapsed = std::min(t->elapsed, t->interval);
        t->fired = true;
        bool last = !t->forever && t->repeatsLeft == 0;
        if (!t->forever && t->repeatsLeft > 0) --t->repeatsLeft;
        if (last) {
            // Removed before the call, so the callback may schedule the same key afresh.
            t->removed = true;
            --counts_[t->target];
            dirty_ = true;
        }
        Callback callback = t->callback;
        // With delay 2 and interval 0.5 the first call receives 2.0 and later ones 0.5.
        callback(due > 0 ? static_cast<float>(static_cast<double>(due) / 1e6) : dt);
    }

    updating_ = false;
    compact();
}

void Scheduler::compact() {
    if (!dirty_) return;
    auto gone = [](const std::unique_ptr<Timer>& t) { return t->removed; };
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), gone), updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), gone), timers_.end());
    auto& table = counts_;
    // Drops targets with no live timers left, so counts_ does not grow with every target ever
    // seen.
    for (auto it = table.begin(); it != table.end();) it = it->second <= 0 ? table.erase(it) : std::next(it);
    dirty_ = false;
}

} // namespace eng
