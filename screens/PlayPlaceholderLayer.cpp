/*
 * Puts one background picture in the middle of the visible area and adds no input handling or
 * updates, so the layer stays as init() leaves it.
 */
#include "screens/PlayPlaceholderLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Sprite.h"

eng::Ptr<PlayPlaceholderLayer> PlayPlaceholderLayer::create() { return eng::createWith<PlayPlaceholderLayer>(); }

bool PlayPlaceholderLayer::init() {
    if (!Layer::init()) return false;
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    auto background = eng::Sprite::create("game/game_bg.png");
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    return true;
}
