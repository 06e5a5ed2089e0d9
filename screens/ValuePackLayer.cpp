#include "screens/ValuePackLayer.h"

#include "ui/PanelParts.h"

// Interim: a dimmed modal panel that the back key closes, until the screen is drawn.
eng::Ptr<ValuePackLayer> ValuePackLayer::create() { return eng::createWith<ValuePackLayer>(); }

bool ValuePackLayer::init() {
    if (!Layer::init()) return false;
    addChild(PanelParts::createDimLayer());
    PanelParts::swallowTouches(this);
    return true;
}

void ValuePackLayer::keyBackHandler() {
    PanelParts::playButtonSound();
    removeFromParent();
}
