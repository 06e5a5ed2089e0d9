/*
 * Gives the engine's menu a different touch listener and a test made before the engine handles a
 * touch. The create functions all end in initWithArray(), which swaps the listener. After that
 * onTouchBegan() asks isInTouchLimit() and passes on to the engine's menu only the touches it does
 * not refuse.
 */
#include "kit/KivMenu.h"

#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"

eng::Ptr<KivMenu> KivMenu::create() { return createWithArray({}); }

eng::Ptr<KivMenu> KivMenu::createWithArray(const std::vector<eng::Ptr<eng::MenuItem>>& items) {
    eng::Ptr<KivMenu> menu(new KivMenu());
    if (!menu->initWithArray(items)) return {};
    return menu;
}

bool KivMenu::initWithArray(const std::vector<eng::Ptr<eng::MenuItem>>& items) {
    if (!eng::Menu::initWithArray(items)) return false;
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // The old listener is removed while touchListener_ still points to it; left registered, it
    // would serve the menu beside the new one.
    if (touchListener_) dispatcher->removeEventListener(touchListener_.get());
    touchListener_ = eng::EventListenerTouchOneByOne::forwardingTo(this, false);
    dispatcher->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void KivMenu::setTouchlimit(eng::Node* node) {
    touchLimitNode_ = node;
    touchLimitSet_ = node != nullptr;
}

bool KivMenu::isInTouchLimit(eng::Touch* touch) const {
    if (!touchLimitSet_ || !touchLimitNode_ || !touch) return false;
    eng::Vec2 local = touchLimitNode_->convertToNodeSpace(touch->getLocation());
    eng::Size size = touchLimitNode_->getBoundingBox().size;
    // The point is in the node's own coordinates, so the rectangle starts at 0,0 and not at the
    // node's position.
    return eng::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool KivMenu::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (isInTouchLimit(touch)) return false;
    return eng::Menu::onTouchBegan(touch, event);
}
