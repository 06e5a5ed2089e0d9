#pragma once
// The device back key's route on every screen that listens to the keyboard: the tutorial
// overlay swallows it; otherwise the top-most panel that is a KeyBackListener gets it, top
// slot first, then the store slot, then the ordinary slot. Only when nothing took it does the
// screen run its own back action.

#include "engine/event/Event.h"

#include <functional>

namespace eng {
class Node;
class Scene;
}

// True when the key was used up (by the tutorial or a panel); false leaves it to the screen.
bool dispatchBackKeyToPanels(eng::Scene* scene);

// Calls `handler` with every key released while `owner` is on stage (the listener is bound to
// its life there).
void listenToKeys(eng::Node* owner, std::function<void(eng::EventKeyboard::KeyCode, eng::Event*)> handler);
