/*
 * Parameters are stored by init, which the static create functions reach through createWith, and
 * update carries out the effect on the node. clone builds a fresh action from the stored
 * parameters, not from run state. Place and RemoveSelf do not override reverse, while the others
 * return an opposite or a repeat.
 */
#pragma once
// Instant actions: call-backs, show/hide, place, and removing the node from its parent.

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

#include <functional>

namespace eng {

// An empty callback is accepted, and update then does nothing.
class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> callback);
    bool init(std::function<void()> callback);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void update(float t) override;

private:
    std::function<void()> callback_;
};

// The call-back receives the node the action runs on (the sender).
class CallFuncN : public ActionInstant {
public:
    static Ptr<CallFuncN> create(std::function<void(Node*)> callback);
    bool init(std::function<void(Node*)> callback);
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void update(float t) override;

private:
    std::function<void(Node*)> callback_;
};

// The reverse is a Hide whatever the node's visibility was before, so running the pair does not
// restore an earlier state.
class Show : public ActionInstant {
public:
    static Ptr<Show> create();
    bool init() { return true; }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create();
    bool init() { return true; }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void update(float t) override;
};

// The result depends on the visibility at the moment it runs; two runs leave the node as it was.
class ToggleVisibility : public ActionInstant {
public:
    static Ptr<ToggleVisibility> create();
    bool init() { return true; }
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Ptr<Place> create(const Vec2& position);
    bool init(const Vec2& position);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    // Absolute position to set; the node's previous position is not recorded.
    Vec2 position_;
};

// Removes the node from its parent (stopping its actions and timers when `cleanup`).
class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create(bool cleanup = true);
    bool init(bool cleanup);
    Ptr<Action> clone() const override;
    void update(float t) override;

private:
    bool cleanup_ = true;
};

} // namespace eng
