#pragma once
// Action: something that changes a node over time, driven by the ActionManager once per frame.
//   Action          — base: startWithTarget, step(dt), update(t), stop, isDone, tag, clone/reverse.
//   FiniteTimeAction — has a duration.
//   ActionInterval  — runs for its duration; step() turns elapsed time into t = 0..1 for update().
//                     A subclass overrides startWithTarget (call the base) and update(t).
//   ActionInstant   — duration 0; update(1) happens once, on the first step.
// Ends are exact: update(1) puts the target precisely on the end state.

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh copy that has not started; null when the action cannot be copied.
    virtual Ptr<Action> clone() const { return nullptr; }
    // The opposite action where one is natural (By actions, fades, compositions); else null.
    virtual Ptr<Action> reverse() const { return nullptr; }

    // Binds the action to `target` and resets its progress.
    virtual void startWithTarget(Node* target);
    // Unbinds it; the action manager calls this once the action is done or removed.
    virtual void stop();
    // Advances by `dt` seconds of frame time.
    virtual void step(float dt);
    // Applies progress `t` in 0..1.
    virtual void update(float t);
    virtual bool isDone() const { return true; }

    Node* getTarget() const { return target_; }
    Node* getOriginalTarget() const { return originalTarget_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    // Negative durations count as 0.
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    // Elapsed time is kept in double; less than a microsecond short of the end counts as the end,
    // so sums of float frame steps finish on the frame the arithmetic says.
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return static_cast<float>(elapsed_); }

    static constexpr double kEndTolerance = 1e-6;

protected:
    double elapsed_ = 0;
    bool started_ = false;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }

protected:
    // Calls update(1) unless it already ran since the last start.
    void runOnce();
    bool done_ = false;
};

} // namespace eng
