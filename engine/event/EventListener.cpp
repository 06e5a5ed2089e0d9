/*
 * Decides whether a listener may receive events at this moment, and keeps each touch listener's
 * list of claimed touch ids.
 */
#include "engine/event/EventListener.h"

#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

bool EventListener::isActive() const {
    if (!registered_ || !enabled_) return false;
    // Both conditions are read from the node on each call, so pausing it silences the listener
    // without unregistering it.
    if (node_) return node_->isRunning() && !node_->isPaused();
    return true;
}

Ptr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return createWith<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::hasClaimedTouch(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void EventListenerTouchOneByOne::claimTouch(int touchId) {
    // An id is stored once however often it is claimed.
    if (!hasClaimedTouch(touchId)) claimed_.push_back(touchId);
}

void EventListenerTouchOneByOne::releaseTouch(int touchId) {
    claimed_.erase(std::remove(claimed_.begin(), claimed_.end(), touchId), claimed_.end());
}

Ptr<EventListenerKeyboard> EventListenerKeyboard::create() { return createWith<EventListenerKeyboard>(); }

} // namespace eng
