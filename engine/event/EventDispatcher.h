#pragma once
// EventDispatcher: delivers touches and keys to listeners. Order: fixed-priority listeners first
// (lower number first), then node-bound listeners front-most node first (reverse draw order:
// z-order, then insertion). Listeners may add or remove listeners, or remove nodes (their own
// included), from inside a handler.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

#include <map>
#include <vector>

namespace eng {

class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Binds the listener to `node` (which must outlive nothing: the node removes its listeners
    // when destroyed). A listener can be registered once.
    void addEventListenerWithSceneGraphPriority(Ptr<EventListener> listener, Node* node);
    void addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();
    size_t getListenerCount() const { return listeners_.size(); }

    // Input from the window or the harness, in design points. A began for an id already down
    // ends the old touch first (cancelled); moves and ends of unknown ids are ignored.
    // `secondary`: the touch comes from a mouse's other button (Touch::isSecondary).
    void dispatchTouchBegan(int id, const Vec2& point, bool secondary = false);
    void dispatchTouchMoved(int id, const Vec2& point);
    void dispatchTouchEnded(int id, const Vec2& point);
    void dispatchTouchCancelled(int id, const Vec2& point);
    void dispatchKey(EventKeyboard::KeyCode key, bool pressed);
    // Touches down right now.
    size_t getActiveTouchCount() const { return touches_.size(); }

    // Lets dispatch be turned off (e.g. while a scene switches).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

private:
    // Active listeners of `type` in delivery order.
    std::vector<Ptr<EventListener>> sortedListeners(EventListener::Type type) const;
    void dispatchTouchFollowUp(int id, const Vec2& point, EventTouch::EventCode code);

    std::vector<Ptr<EventListener>> listeners_;
    std::map<int, Ptr<Touch>> touches_;
    unsigned long long nextOrder_ = 0;
    bool enabled_ = true;
};

} // namespace eng
