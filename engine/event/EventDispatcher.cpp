/*
 * Keeps registered listeners in one flat list and touches that are down in a map by id, and turns
 * window input into handler calls. A delivery works on a sorted copy of the active listeners, so
 * handlers can change the registrations while it runs. A began touch is offered in that order, and
 * the listeners that accept it record its id. Later phases go back to those claimants, so a move
 * or end means nothing without an earlier began.
 */
#include "engine/event/EventDispatcher.h"

#include "engine/base/Log.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

namespace {
// More fingers than this are dropped: input must not grow the dispatcher without bound.
constexpr size_t kMaxTouches = 16;
} // namespace

// Listeners can be held elsewhere and outlive the dispatcher, so their registered flag and node
// pointer are reset here.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(Ptr<EventListener> listener, Node* node) {
    if (!listener || !node) return;
    // Checked before any field is written, so a refused second add leaves the first binding as it
    // was.
    if (listener->registered_) {
        log("EventDispatcher: a listener can be added only once");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    // The counter is not wound back on removal: a listener removed and added again queues behind
    // its equals.
    listener->order_ = nextOrder_++;
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority) {
    if (!listener) return;
    if (listener->registered_) {
        log("EventDispatcher: a listener can be added only once");
        return;
    }
    // A null node is what later sorts this listener into the fixed-priority group.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listener->order_ = nextOrder_++;
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [listener](const Ptr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // The list may hold the last reference, and the fields below are still written after the
    // erase. Clearing them also makes a delivery already under way skip this listener.
    Ptr<EventListener> keep = *it;
    listeners_.erase(it);
    keep->registered_ = false;
    keep->node_ = nullptr;
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Runs from the back so that an erase shifts only entries already checked. The test reads i
    // before lowering it, so the unsigned index stops cleanly after 0.
    for (size_t i = listeners_.size(); i-- > 0;) {
        if (listeners_[i]->node_ == node) {
            listeners_[i]->registered_ = false;
            listeners_[i]->node_ = nullptr;
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (recursive)
        for (const auto& child : node->getChildren()) removeEventListenersForTarget(child.get(), true);
}

// Forgets the touches too, so later moves and ends of fingers still down are ignored.
void EventDispatcher::removeAllEventListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    touches_.clear();
}

std::vector<Ptr<EventListener>> EventDispatcher::sortedListeners(EventListener::Type type) const {
    std::vector<Ptr<EventListener>> fixed, bound;
    for (const auto& l : listeners_) {
        if (l->getType() != type || !l->isActive()) continue;
        (l->node_ ? bound : fixed).push_back(l);
    }
    // Priorities 5, -1, 5 registered in that order come out as -1, first 5, second 5.
    std::stable_sort(fixed.begin(), fixed.end(), [](const Ptr<EventListener>& a, const Ptr<EventListener>& b) {
        if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
        return a->order_ < b->order_;
    });
    if (!bound.empty()) {
        // Front-most first: the reverse of the draw order of the running scene.
        std::unordered_map<const Node*, size_t> drawIndex;
        // With no running scene the map stays empty, each node ranks -1 and registration order
        // alone decides.
        if (Scene* scene = Director::getInstance()->getRunningScene()) {
            size_t index = 0;
            scene->visitInDrawOrder([&](Node* n) { drawIndex[n] = index++; }, true);
        }
        // Nodes on stage but outside the running scene (a scene being switched) come last.
        auto rank = [&](const Node* n) -> long long {
            auto it = drawIndex.find(n);
            return it == drawIndex.end() ? -1 : static_cast<long long>(it->second);
        };
        std::stable_sort(bound.begin(), bound.end(), [&](const Ptr<EventListener>& a, const Ptr<EventListener>& b) {
            long long ra = rank(a->node_), rb = rank(b->node_);
            // A node drawn at index 5 is asked before one at index 2; listeners on the same node
            // tie and go by registration.
            if (ra != rb) return ra > rb;
            return a->order_ < b->order_;
        });
    }
    fixed.insert(fixed.end(), bound.begin(), bound.end());
    return fixed;
}

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& point, bool secondary) {
    if (!enabled_) return;
    if (touches_.count(id)) dispatchTouchCancelled(id, touches_[id]->getLocation());
    // Tested after the cancel above, which frees a slot: with 16 touches down, a repeated id still
    // gets in while a new seventeenth is dropped.
    if (touches_.size() >= kMaxTouches) return;
    Ptr<Touch> touch(new Touch(id, point, secondary));
    touches_[id] = touch;
    EventTouch event(EventTouch::EventCode::BEGAN);
    for (auto& listener : sortedListeners(EventListener::Type::TOUCH_ONE_BY_ONE)) {
        // A handler may have removed it, or its node, since the list was made.
        if (!listener->isActive()) continue;
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!touchListener->onTouchBegan) continue;
        // The handler may remove the node from the scene, while the event still points to it.
        Ptr<Node> keepNode(listener->node_);
        event.setCurrentTarget(listener->node_);
        auto began = touchListener->onTouchBegan; // the handler may replace itself
        bool claimed = began(touch.get(), &event);
        if (!claimed) continue;
        // This record is how the follow-up phases find the listener again.
        touchListener->claimTouch(id);
        if (touchListener->isSwallowTouches()) break;
    }
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& point) {
    dispatchTouchFollowUp(id, point, EventTouch::EventCode::MOVED);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& point) {
    dispatchTouchFollowUp(id, point, EventTouch::EventCode::ENDED);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& point) {
    dispatchTouchFollowUp(id, point, EventTouch::EventCode::CANCELLED);
}

// Shared path of move, end and cancel: updates the touch, picks the claimants, settles the
// bookkeeping, and only then calls handlers.
void EventDispatcher::dispatchTouchFollowUp(int id, const Vec2& point, EventTouch::EventCode code) {
    auto found = touches_.find(id);
    if (found == touches_.end()) return;
    Ptr<Touch> touch = found->second;
    touch->moveTo(point);
    bool finishing = code != EventTouch::EventCode::MOVED;
    // Erased before the handlers run, so one of them can begin a new touch with the same id; the
    // local pointer keeps this one alive.
    if (finishing) touches_.erase(found);
    EventTouch event(code);
    std::vector<Ptr<EventListener>> claimants;
    for (auto& listener : sortedListeners(EventListener::Type::TOUCH_ONE_BY_ONE))
        if (static_cast<EventListenerTouchOneByOne*>(listener.get())->hasClaimedTouch(id)) claimants.push_back(listener);
    // Goes through the whole list, not the sorted one, because a disabled or paused listener may
    // hold a claim too. Left in place, it would match the next touch that reuses the id. The
    // claimants were collected first, since this wipes what they are found by.
    if (finishing)
        for (auto& l : listeners_)
            if (l->getType() == EventListener::Type::TOUCH_ONE_BY_ONE)
                static_cast<EventListenerTouchOneByOne*>(l.get())->releaseTouch(id);
    // Comes after the bookkeeping, so a touch that ends while dispatch is off still gives up its
    // slot and claims, though no handler hears of it.
    if (!enabled_) return;
    // A claimant behind one that swallowed the end is told the touch was cancelled: a menu
    // left waiting for an end it never sees would refuse every later touch.
    bool swallowed = false;
    EventTouch cancelled(EventTouch::EventCode::CANCELLED);
    for (auto& listener : claimants) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        if (!listener->isActive()) continue;
        // Moves simply stop at the swallowing claimant; an end or cancel carries on so that the
        // rest can finish.
        if (swallowed && !finishing) break;
        Ptr<Node> keepNode(listener->node_);
        // If A swallows and B is behind it, an end calls A's onTouchEnded with the ended event,
        // then B's onTouchCancelled with the cancelled one. Both can be claimants when the draw
        // order changed after the touch began.
        EventTouch& current = swallowed ? cancelled : event;
        current.setCurrentTarget(listener->node_);
        std::function<void(Touch*, Event*)> handler;
        if (code == EventTouch::EventCode::MOVED) handler = touchListener->onTouchMoved;
        else if (code == EventTouch::EventCode::ENDED && !swallowed) handler = touchListener->onTouchEnded;
        else handler = touchListener->onTouchCancelled;
        if (handler) handler(touch.get(), &current);
        if (touchListener->isSwallowTouches()) swallowed = true;
    }
}

// Keys have no claiming or swallowing: the loop runs to the end whatever a handler does.
void EventDispatcher::dispatchKey(EventKeyboard::KeyCode key, bool pressed) {
    if (!enabled_) return;
    EventKeyboard event(key, pressed);
    for (auto& listener : sortedListeners(EventListener::Type::KEYBOARD)) {
        if (!listener->isActive()) continue;
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
        // A copy, so a handler that replaces itself does not destroy the function being run.
        auto handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (!handler) continue;
        Ptr<Node> keepNode(listener->node_);
        event.setCurrentTarget(listener->node_);
        handler(key, &event);
    }
}

} // namespace eng
