/*
 * Assembles the sign from sprites centred on x 0, so the node's origin is the point it hangs from.
 * addBoard returns the rope's height, which the caller hands on to addBubbleButton as the unit for
 * its drop.
 */
#include "screens/HangingSign.h"

#include "engine/scene/Menu.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace HangingSign {

Ptr<Sprite> part(const std::string& frameName, float y) {
    auto sprite = frame(frameName);
    sprite->setAnchorPoint(Vec2(0.5f, 1));
    sprite->setPosition(0, y);
    return sprite;
}

float addBoard(Node* sign) {
    const float rope = frame("wood_rope.png")->getContentSize().height;
    // For a rope 100 points high the board's top lies at -97, overlapping the rope's end by 3
    // points.
    sign->addChild(part("wood_bg.png", -0.97f * rope));
    sign->addChild(part("wood_rope.png", 0));
    sign->addChild(part("ivy_3.png", -0.1f * rope));
    return rope;
}

MenuItem* addBubbleButton(Node* sign, float rope, const std::string& icon, MenuCallback callback) {
    auto button = MenuItemSprite::create(frame("btn_bubble.png"), frame("btn_bubble.png"), std::move(callback));
    button->setAnchorPoint(Vec2(0.5f, 1));
    addAt(button, frame(icon), 0.5f, 0.5f);
    addAt(button, frame("plus.png"), 0.8f, 0.2f);
    auto menu = Menu::create(button);
    menu->setPosition(0, -kBubbleDrop * rope);
    // The negative z-order draws the bubble behind the board and rope.
    sign->addChild(menu, -1);
    return button.get();
}

} // namespace HangingSign
