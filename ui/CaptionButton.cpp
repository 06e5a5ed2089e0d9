/*
 * Assembles a button from PanelParts pieces, with the caption picture added as a child of the
 * frame.
 */
#include "ui/CaptionButton.h"

#include "ui/PanelParts.h"

eng::Ptr<eng::MenuItem> createCaptionButton(const std::string& frameName, const std::string& caption,
                                            eng::MenuCallback callback, float drawnScale,
                                            const std::string& disabledFrame) {
    auto button = PanelParts::frameButton(frameName, 0.9f, std::move(callback), disabledFrame);
    button->setScale(drawnScale);
    auto label = PanelParts::localFrame(caption);
    // The position is in the button's own space, so the caption follows the button's scale.
    label->setPosition(PanelParts::at(button.get(), 0.5f, 0.5f));
    button->addChild(label, 1);
    return button;
}
