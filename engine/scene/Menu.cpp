/*
 * Lets one touch at a time press the menu's items and lays the items out in a centred row or
 * column. A touch that begins on an item moves state_ from WAITING to TRACKING_TOUCH, moves carry
 * the highlight to whichever item lies under the finger, and the end of the touch activates the
 * highlighted one. A cancelled touch, or a drag inside a scroll view, ends in stopTracking()
 * without activation. selectedItem_ and state_ are shared by all these handlers and must be reset
 * together.
 */
#include "engine/scene/Menu.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/ScrollView.h"

#include <algorithm>

namespace eng {

namespace {
constexpr float kDefaultPadding = 5;
} // namespace

Ptr<Menu> Menu::create() { return createWithArray({}); }

Ptr<Menu> Menu::createWithItem(Ptr<MenuItem> item) { return createWithArray({std::move(item)}); }

Ptr<Menu> Menu::createWithArray(const std::vector<Ptr<MenuItem>>& items) {
    Ptr<Menu> menu(new Menu());
    if (!menu->initWithArray(items)) return {};
    return menu;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<Ptr<MenuItem>>& items) {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance()->getVisibleSize());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setIgnoreAnchorPointForPosition(true);
    // Later items get a higher z, so they lie in front and are asked first. Null entries are
    // skipped without using up a z.
    int z = 0;
    for (const auto& item : items)
        if (item) Node::addChild(item, z++);

    touchListener_ = EventListenerTouchOneByOne::forwardingTo(this, true);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void Menu::removeChild(Node* child, bool cleanup) {
    // The tracked item may go while the finger is down; the touch then ends with nothing.
    if (child && child == selectedItem_.get()) stopTracking();
    Node::removeChild(child, cleanup);
}

// One hidden ancestor is enough to refuse a touch. This is asked when a touch begins, not while it
// moves.
bool Menu::canTakeTouches() const {
    if (!enabled_) return false;
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The point must lie inside each clipping scroll view above the menu, so an item scrolled out of
// sight cannot be pressed.
bool Menu::isShownAt(const Vec2& location) const {
    for (const Node* n = getParent(); n; n = n->getParent()) {
        const auto* view = dynamic_cast<const ScrollView*>(n);
        if (!view || !view->isClippingEnabled()) continue;
        if (!Rect(Vec2::ZERO, view->getContentSize()).containsPoint(view->convertToNodeSpace(location))) return false;
    }
    return true;
}

// Measures the straight distance from where the touch started. Without a scroll view above the
// menu, no distance counts as a drag and the finger may slide freely between items.
bool Menu::isDragOfAView(const Touch* touch) const {
    if (touch->getStartLocation().distance(touch->getLocation()) <= kTapSlop) return false;
    for (const Node* n = getParent(); n; n = n->getParent())
        if (dynamic_cast<const ScrollView*>(n)) return true;
    return false;
}

MenuItem* Menu::getItemForTouch(Touch* touch) const {
    // Draw order is z-order, then insertion; the front-most item is asked first.
    std::vector<Node*> order;
    for (const auto& child : getChildren()) order.push_back(child.get());
    // The stable sort keeps insertion order among equal z, so with z values 0, 1, 1 the third
    // child is asked first, then the second, then the first.
    std::stable_sort(order.begin(), order.end(),
                     [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    Vec2 location = touch->getLocation();
    if (!isShownAt(location)) return nullptr;
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(location)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one touch is tracked, a second is refused and cannot replace the selected item.
    if (state_ != State::WAITING || !canTakeTouches()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    // A mouse's other button presses nothing, and what lies beneath the item does not get it.
    if (touch->isSecondary()) return true;
    selectedItem_ = item;
    state_ = State::TRACKING_TOUCH;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    if (isDragOfAView(touch)) {
        stopTracking();
        return;
    }
    // The item is null between items. The highlight then goes out but tracking continues, so the
    // finger can slide back onto an item.
    MenuItem* item = getItemForTouch(touch);
    if (item == selectedItem_) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (state_ != State::TRACKING_TOUCH) return;
    if (isDragOfAView(touch)) {
        stopTracking();
        return;
    }
    // The item's callback may remove the menu.
    Ptr<Menu> keepAlive(this);
    // The tracking state is cleared before the callback runs, so the callback finds the menu ready
    // for a new touch. The local pointer keeps the item alive meanwhile, and an item that has left
    // the menu is not activated.
    Ptr<MenuItem> item = std::move(selectedItem_);
    state_ = State::WAITING;
    selectedItem_ = nullptr;
    if (item && item->getParent() == this) {
        item->unselected();
        item->activate();
    }
}

void Menu::onTouchCancelled(Touch*, Event*) { stopTracking(); }

void Menu::stopTracking() {
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = nullptr;
    state_ = State::WAITING;
}

void Menu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& children = getChildren();
    // Starting at minus one padding leaves gaps only between items. Widths 40 and 60 with padding
    // 5 total 105, so x starts at -52.5 and items anchored at their middle land at -32.5 and 22.5.
    // The absolute scale gives mirrored items their room too.
    float width = -padding;
    for (const auto& child : children) width += child->getContentSize().width * std::fabs(child->getScaleX()) + padding;
    float x = -width / 2;
    for (const auto& child : children) {
        float w = child->getContentSize().width * std::fabs(child->getScaleX());
        child->setPosition(Vec2(x + w * child->getAnchorPoint().x, 0));
        x += w + padding;
    }
}

void Menu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const auto& children = getChildren();
    float height = -padding;
    for (const auto& child : children) height += child->getContentSize().height * std::fabs(child->getScaleY()) + padding;
    // Items run downwards from the top, as y points up, so the anchor is measured from each item's
    // top edge. Two items 40 high with padding 5 start at 42.5 and have their middles at 22.5 and
    // -22.5.
    float y = height / 2;
    for (const auto& child : children) {
        float h = child->getContentSize().height * std::fabs(child->getScaleY());
        child->setPosition(Vec2(0, y - h * (1 - child->getAnchorPoint().y)));
        y -= h + padding;
    }
}

} // namespace eng
