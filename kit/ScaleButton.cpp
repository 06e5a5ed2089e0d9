/*
 * Builds a menu button from two or three pictures, the pressed one rescaled about its centre. Both
 * create overloads end in init, which hands the pictures to the base class and then adjusts the
 * pressed one.
 */
#include "kit/ScaleButton.h"

eng::Ptr<ScaleButton> ScaleButton::create(eng::Ptr<eng::Node> normal, eng::Ptr<eng::Node> selected,
                                          eng::MenuCallback callback, float scale) {
    return create(std::move(normal), std::move(selected), nullptr, std::move(callback), scale);
}

eng::Ptr<ScaleButton> ScaleButton::create(eng::Ptr<eng::Node> normal, eng::Ptr<eng::Node> selected,
                                          eng::Ptr<eng::Node> disabled, eng::MenuCallback callback, float scale) {
    return eng::createWith<ScaleButton>(std::move(normal), std::move(selected), std::move(disabled),
                                        std::move(callback), scale);
}

bool ScaleButton::init(eng::Ptr<eng::Node> normal, eng::Ptr<eng::Node> selected, eng::Ptr<eng::Node> disabled,
                       eng::MenuCallback callback, float scale) {
    if (!normal || !selected) return false;
    // Size and raw pointer are taken before the moves below, which empty both handles.
    eng::Size size = normal->getContentSize();
    eng::Node* pressed = selected.get();
    if (!initWithNormalSprite(std::move(normal), std::move(selected), std::move(disabled), std::move(callback)))
        return false;
    // Pictures sit on their lower-left corner: scaling there and shifting by half the lost size
    // keeps the pressed picture centred on the normal one.
    pressed->setScale(scale);
    // A picture 200 wide at scale 0.9 moves right by 10, leaving 10 free on each side; at 1.1 it
    // moves left by 10.
    pressed->setPosition(size.width / 2 * (1 - scale), size.height / 2 * (1 - scale));
    return true;
}
