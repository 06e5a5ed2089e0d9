#pragma once
// EventListenerKeyboard: key presses and releases (the device back key is KEY_BACK = 6).
// Every active keyboard listener hears every key, front-most first.

#include "engine/event/Event.h"
#include "engine/event/EventListener.h"

#include <functional>

namespace eng {

class EventListenerKeyboard : public EventListener {
public:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
    static Ptr<EventListenerKeyboard> create();
    bool init() { return true; }

    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyPressed;
    std::function<void(EventKeyboard::KeyCode, Event*)> onKeyReleased;
};

} // namespace eng
