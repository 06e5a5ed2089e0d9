#pragma once
// The device back key's route on every screen that listens to the keyboard: the tutorial
// overlay swallows it; otherwise the top-most panel that is a KeyBackListener gets it, top
// slot first, then the store slot, then the ordinary slot. Only when nothing took it does the
// screen run its own back action.

namespace eng {
class Scene;
}

// True when the key was used up (by the tutorial or a panel); false leaves it to the screen.
bool dispatchBackKeyToPanels(eng::Scene* scene);
