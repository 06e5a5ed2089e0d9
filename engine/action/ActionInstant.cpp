/*
 * Each action here does its work in update and ignores the progress value passed in. Where update
 * needs the node, it checks target_ for null first and otherwise does nothing. Callbacks and
 * removal can drop the last other reference to the running action, so those updates hold a
 * reference to it until they return.
 */
#include "engine/action/ActionInstant.h"

#include "engine/scene/Node.h"

namespace eng {

Ptr<CallFunc> CallFunc::create(std::function<void()> callback) { return createWith<CallFunc>(std::move(callback)); }

bool CallFunc::init(std::function<void()> callback) {
    callback_ = std::move(callback);
    return true;
}

// The callable is copied, but whatever it captured by pointer or reference stays shared with the
// original action.
Ptr<Action> CallFunc::clone() const { return create(callback_); }
Ptr<Action> CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
    if (!callback_) return;
    // A copy: the callback may destroy this action (stopAllActions, removing the node).
    auto callback = callback_;
    // Without this reference the callback could delete the action while its own member function is
    // still running.
    Ptr<Action> keep(this);
    callback();
}

Ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> callback) {
    return createWith<CallFuncN>(std::move(callback));
}

bool CallFuncN::init(std::function<void(Node*)> callback) {
    callback_ = std::move(callback);
    return true;
}

Ptr<Action> CallFuncN::clone() const { return create(callback_); }
Ptr<Action> CallFuncN::reverse() const { return clone(); }

void CallFuncN::update(float) {
    if (!callback_ || !target_) return;
    auto callback = callback_;
    Ptr<Action> keep(this);
    // Keeps the node valid for the whole callback, even if the callback detaches it from its
    // parent.
    Ptr<Node> sender(target_);
    callback(sender.get());
}

Ptr<Show> Show::create() { return createWith<Show>(); }
Ptr<Action> Show::clone() const { return create(); }
Ptr<Action> Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Ptr<Hide> Hide::create() { return createWith<Hide>(); }
Ptr<Action> Hide::clone() const { return create(); }
Ptr<Action> Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

Ptr<ToggleVisibility> ToggleVisibility::create() { return createWith<ToggleVisibility>(); }
Ptr<Action> ToggleVisibility::clone() const { return create(); }
// A toggle undoes itself, so the reverse is simply another toggle.
Ptr<Action> ToggleVisibility::reverse() const { return create(); }
void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

Ptr<Place> Place::create(const Vec2& position) { return createWith<Place>(position); }

bool Place::init(const Vec2& position) {
    position_ = position;
    return true;
}

Ptr<Action> Place::clone() const { return create(position_); }
void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

Ptr<RemoveSelf> RemoveSelf::create(bool cleanup) { return createWith<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    cleanup_ = cleanup;
    return true;
}

Ptr<Action> RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float) {
    if (!target_) return;
    Ptr<Action> keep(this);
    // Keep this as the last statement: once detached, the node may be gone, so target_ must not be
    // used afterwards.
    target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace eng
