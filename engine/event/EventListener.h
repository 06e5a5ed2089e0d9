#pragma once
// EventListener: the base of touch and keyboard listeners. A listener is either bound to a node
// (scene-graph priority: it works only while that node is on stage and not paused) or has a
// fixed priority. The dispatcher holds listeners by Ptr; a listener never owns its node.

#include "engine/base/Ref.h"

namespace eng {

class Node;

class EventListener : public Ref {
public:
    enum class Type { TOUCH_ONE_BY_ONE, KEYBOARD };

    Type getType() const { return type_; }
    // A disabled listener is skipped by the dispatcher.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Whether the listener is still registered with the dispatcher.
    bool isRegistered() const { return registered_; }
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    // Ready to receive: registered, enabled and (for a node's listener) its node on stage, unpaused.
    bool isActive() const;

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    unsigned long long order_ = 0; // registration order
};

} // namespace eng
