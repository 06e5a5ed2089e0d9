#pragma once
// Actions made of actions: Sequence (one after another), Spawn (together), Repeat (n times),
// RepeatForever. Removing the target from inside a child (a call-back, RemoveSelf) ends the
// composition cleanly.

#include "engine/action/Action.h"

#include <initializer_list>
#include <vector>

namespace eng {

class Sequence : public ActionInterval {
public:
    // Null entries are skipped; an empty list gives an empty, instant sequence.
    static Ptr<Sequence> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    static Ptr<Sequence> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    static Ptr<Sequence> createWithTwoActions(Ptr<FiniteTimeAction> first, Ptr<FiniteTimeAction> second);
    bool init(const std::vector<Ptr<FiniteTimeAction>>& actions);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<double> starts_; // start time of each child
    size_t current_ = 0;         // first child not finished
    bool currentStarted_ = false;
};

class Spawn : public ActionInterval {
public:
    static Ptr<Spawn> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    static Ptr<Spawn> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    bool init(const std::vector<Ptr<FiniteTimeAction>>& actions);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<char> finished_;
};

class Repeat : public ActionInterval {
public:
    // `times` below 1 counts as 1.
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times);
    bool init(Ptr<FiniteTimeAction> action, unsigned times);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    Ptr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
};

// Restarts its action whenever it ends, carrying the overshoot into the next round.
// An instant action repeats once per frame.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<ActionInterval> action);
    bool init(Ptr<ActionInterval> action);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    Ptr<ActionInterval> inner_;
};

} // namespace eng
