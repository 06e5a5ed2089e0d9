#pragma once
// Scheduler: per-frame updates and timers, keyed by (target, key), run once per frame by the
// Director. Order is stable: per-frame updates by priority then age, then timers by age.
//
// Timing rule: time is counted in whole microseconds (each frame's dt rounded once), so
// intervals never drift. A timer fires on the first frame where its accumulated time reaches
// its delay (first fire) or interval (later fires); that much is subtracted and the rest carries
// over. It fires at most once per frame (an interval shorter than a frame fires every frame),
// and its callback receives the delay or interval it just completed (the frame dt for interval 0).
// Timers added during a frame start counting with the next frame.

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs `callback` after `delay`, then every `interval`, 1 + `repeat` times in all.
    // Scheduling an existing (target, key) replaces its callback and timing.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback callback, const void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // A per-frame update for `target` (one per target); lower priority runs first.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    // Timers of a paused target keep their accumulated time and do not run.
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs `fn` at the start of the next frame's timers (once).
    void performInNextFrame(std::function<void()> fn);

    // One frame of `dt` seconds.
    void update(float dt);

    // Seconds rounded to the microsecond.
    static int64_t toMicros(double seconds);

private:
    struct Timer;
    Timer* findTimer(const void* target, const std::string& key, bool update) const;
    void setTimersPaused(const void* target, bool paused);
    void compact();

    std::vector<std::unique_ptr<Timer>> updates_; // per-frame updates, sorted by priority
    std::vector<std::unique_ptr<Timer>> timers_;  // keyed timers, by age
    std::vector<std::function<void()>> nextFrame_;
    std::unordered_map<const void*, int> counts_; // live timers per target
    std::unordered_set<const void*> pausedTargets_;
    uint64_t frame_ = 0;
    bool updating_ = false;
    bool dirty_ = false;
};

} // namespace eng
