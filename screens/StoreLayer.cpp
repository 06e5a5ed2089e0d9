#include "screens/StoreLayer.h"

#include "ui/PanelParts.h"

// Interim: a dimmed modal panel that the back key closes, until the screen is drawn.
eng::Ptr<StoreLayer> StoreLayer::create() { return eng::createWith<StoreLayer>(); }

bool StoreLayer::init() {
    if (!Layer::init()) return false;
    addChild(PanelParts::createDimLayer());
    PanelParts::swallowTouches(this);
    return true;
}

void StoreLayer::keyBackHandler() {
    PanelParts::playButtonSound();
    removeFromParent();
}
