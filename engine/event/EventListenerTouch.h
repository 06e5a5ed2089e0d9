#pragma once
// EventListenerTouchOneByOne: sees touches one at a time. onTouchBegan returns whether the
// listener claims the touch; only a claimed touch reaches onTouchMoved/Ended/Cancelled. With
// swallowing on, a claimed touch goes to no listener behind this one.

#include "engine/event/Event.h"
#include "engine/event/EventListener.h"
#include "engine/event/Touch.h"

#include <functional>
#include <vector>

namespace eng {

class EventListenerTouchOneByOne : public EventListener {
public:
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    static Ptr<EventListenerTouchOneByOne> create();
    bool init() { return true; }
    // A listener whose four phases call `handler`'s onTouchBegan/Moved/Ended/Cancelled. It holds
    // a plain pointer: bind it to the handler's own node so it never outlives it.
    template <class Handler>
    static Ptr<EventListenerTouchOneByOne> forwardingTo(Handler* handler, bool swallow) {
        Ptr<EventListenerTouchOneByOne> listener = create();
        listener->setSwallowTouches(swallow);
        listener->onTouchBegan = [handler](Touch* t, Event* e) { return handler->onTouchBegan(t, e); };
        listener->onTouchMoved = [handler](Touch* t, Event* e) { handler->onTouchMoved(t, e); };
        listener->onTouchEnded = [handler](Touch* t, Event* e) { handler->onTouchEnded(t, e); };
        listener->onTouchCancelled = [handler](Touch* t, Event* e) { handler->onTouchCancelled(t, e); };
        return listener;
    }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    // Touch ids this listener claimed and that have not ended.
    bool hasClaimedTouch(int touchId) const;
    void claimTouch(int touchId);
    void releaseTouch(int touchId);

private:
    bool swallow_ = false;
    std::vector<int> claimed_;
};

} // namespace eng
