#include "screens/PetLayer.h"

#include "ui/PanelParts.h"

// Interim: a dimmed modal panel that the back key closes, until the screen is drawn.
eng::Ptr<PetLayer> PetLayer::create() { return eng::createWith<PetLayer>(); }

bool PetLayer::init() {
    if (!Layer::init()) return false;
    addChild(PanelParts::createDimLayer());
    PanelParts::swallowTouches(this);
    return true;
}

void PetLayer::keyBackHandler() {
    PanelParts::playButtonSound();
    removeFromParent();
}
