/*
 * Builds a dimmed modal box whose background carries the close button and whatever message the
 * opener adds; the button and the back key both end in onClose.
 */
#include "ui/PromptLayer.h"

#include "engine/scene/Menu.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

Ptr<PromptLayer> PromptLayer::create() { return createWith<PromptLayer>(); }

bool PromptLayer::init() {
    if (!Layer::init()) return false;
    background_ = addBackdrop(this, kBackground);

    auto close = scaleButton(frame("btn_close.png"), frame("btn_close.png"), frame("btn_close.png"),
                             [this](Ref* sender) { onClose(sender); }, 1.0f);
    closeButton_ = close.get();
    auto menu = Menu::create(close);
    addAt(background_, menu, 0.88f, 0.9f);
    swallowTouches(this);
    return true;
}

void PromptLayer::addPromptMsg(Ptr<Node> message) { background_->addChild(std::move(message)); }

void PromptLayer::onClose(Ref*) {
    playButtonSound();
    removeFromParent();
}

// Governs the button and the back key alone: onClose does not look at the flag, so calling it
// directly still removes the prompt.
void PromptLayer::setDismissible(bool dismissible) {
    dismissible_ = dismissible;
    closeButton_->setVisible(dismissible);
}

void PromptLayer::keyBackHandler() {
    if (dismissible_) onClose(this);
}
