/*
 * Implements the pressable items of a menu: state flags and a callback, with variants that swap
 * pictures or cycle through sub-items. The creation paths here go through initWithCallback(),
 * which sets the centre anchor and stores the callback. Later calls to selected(), unselected(),
 * setEnabled() and activate() update the base state first or check it, then refresh what is shown.
 * The sprite kind keeps its pictures as children and toggles their visibility, while the toggle
 * keeps its items in a list and has just the current one as a child.
 */
#include "engine/scene/MenuItem.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace eng {

// --- MenuItem -----------------------------------------------------------------------------

Ptr<MenuItem> MenuItem::create(MenuCallback callback) {
    Ptr<MenuItem> item(new MenuItem());
    if (!item->initWithCallback(std::move(callback))) return {};
    return item;
}

bool MenuItem::init() { return initWithCallback(nullptr); }

bool MenuItem::initWithCallback(MenuCallback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove this item (or its whole panel).
    Ptr<MenuItem> keepAlive(this);
    // Runs a copy, since the callback may call setCallback() on this item and so replace the
    // function object while it is executing.
    MenuCallback callback = callback_;
    callback(this);
}

void MenuItem::selected() { selected_ = true; }

void MenuItem::unselected() { selected_ = false; }

void MenuItem::setEnabled(bool enabled) { enabled_ = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    // Inverts the full chain of transforms, so the pressable area follows the scale and rotation
    // of the item and its ancestors. Children reaching outside the content size do not enlarge it.
    Vec2 local = convertToNodeSpace(world);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

// --- MenuItemSprite -----------------------------------------------------------------------

MenuItemSprite::MenuItemSprite() = default;

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Node> normal, Ptr<Node> selected, MenuCallback callback) {
    return create(std::move(normal), std::move(selected), nullptr, std::move(callback));
}

Ptr<MenuItemSprite> MenuItemSprite::create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                           MenuCallback callback) {
    Ptr<MenuItemSprite> item(new MenuItemSprite());
    if (!item->initWithNormalSprite(std::move(normal), std::move(selected), std::move(disabled), std::move(callback)))
        return {};
    return item;
}

bool MenuItemSprite::initWithNormalSprite(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                          MenuCallback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    // Null pictures are accepted and leave their slot empty. The normal picture is the one that
    // gives the item its size.
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
    return true;
}

void MenuItemSprite::replaceImage(Ptr<Node>& slot, Ptr<Node> image) {
    // Setting the same picture again must not reset a position or anchor the caller changed after
    // the first call.
    if (slot == image) return;
    if (slot) removeChild(slot.get());
    slot = std::move(image);
    if (!slot) return;
    // Node refuses to add a child that already has a parent, so the picture leaves its old one
    // first. The slot holds a reference, which keeps the picture alive in between.
    if (slot->getParent()) slot->removeFromParent();
    slot->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    slot->setPosition(Vec2::ZERO);
    addChild(slot);
}

void MenuItemSprite::setNormalImage(Ptr<Node> image) {
    replaceImage(normal_, std::move(image));
    // The size is copied at this moment; a later change to the picture's size does not reach the
    // item. Clearing the normal picture keeps the last size.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Ptr<Node> image) {
    replaceImage(selected_, std::move(image));
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Ptr<Node> image) {
    replaceImage(disabled_, std::move(image));
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The flag must change first, because updateImagesVisibility() reads it to choose the picture.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    // Exactly one picture shows; a missing state picture falls back to the normal one.
    Node* shown = normal_.get();
    // In this class selected_ is the picture slot and hides the base flag of the same name, so the
    // flag is read through isSelected(). Disabled wins over selected: a disabled item without a
    // disabled picture shows the normal one even while pressed.
    if (!enabled_) {
        if (disabled_) shown = disabled_.get();
    } else if (isSelected() && selected_) {
        shown = selected_.get();
    }
    for (Node* image : {normal_.get(), selected_.get(), disabled_.get()})
        if (image) image->setVisible(image == shown);
}

// --- MenuItemImage ------------------------------------------------------------------------

namespace {

Ptr<Node> pictureNamed(const std::string& name) {
    // No name means no picture, and the item then falls back to the normal one for that state.
    if (name.empty()) return nullptr;
    if (SpriteFrameCache::getInstance()->hasSpriteFrame(name)) return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}

} // namespace

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         MenuCallback callback) {
    return create(normal, selected, "", std::move(callback));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                         const std::string& disabled, MenuCallback callback) {
    Ptr<MenuItemImage> item(new MenuItemImage());
    if (!item->initWithNames(normal, selected, disabled, std::move(callback))) return {};
    return item;
}

bool MenuItemImage::initWithNames(const std::string& normal, const std::string& selected,
                                  const std::string& disabled, MenuCallback callback) {
    return initWithNormalSprite(pictureNamed(normal), pictureNamed(selected), pictureNamed(disabled),
                                std::move(callback));
}

// --- MenuItemToggle -----------------------------------------------------------------------

Ptr<MenuItemToggle> MenuItemToggle::createWithCallback(MenuCallback callback, const std::vector<Ptr<MenuItem>>& items) {
    Ptr<MenuItemToggle> toggle(new MenuItemToggle());
    if (!toggle->initWithItems(std::move(callback), items)) return {};
    return toggle;
}

bool MenuItemToggle::initWithItems(MenuCallback callback, const std::vector<Ptr<MenuItem>>& items) {
    if (!initWithCallback(std::move(callback))) return false;
    // Nulls are dropped, so indices count real items: {A, null, B} makes B index 1. An empty list
    // is allowed and shows nothing until addSubItem() is called.
    for (const auto& item : items)
        if (item) subItems_.push_back(item);
    selectedIndex_ = 0;
    showSelected();
    return true;
}

void MenuItemToggle::addSubItem(Ptr<MenuItem> item) {
    if (!item) return;
    subItems_.push_back(std::move(item));
    // The first item becomes the shown one at once. Later ones wait in the list, outside the node
    // tree, until their index is chosen.
    if (subItems_.size() == 1) showSelected();
}

MenuItem* MenuItemToggle::getSelectedItem() const {
    return selectedIndex_ < subItems_.size() ? subItems_[selectedIndex_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    // Returning early for the current index also avoids taking the item off the stage and putting
    // it back.
    if (index >= subItems_.size() || index == selectedIndex_) return;
    selectedIndex_ = index;
    showSelected();
}

void MenuItemToggle::showSelected() {
    // Removal without cleanup keeps a hidden item's actions and timers; they are paused when it
    // leaves the stage and resume when it is shown again. The list's references keep the item
    // alive.
    for (const auto& item : subItems_)
        if (item->getParent() == this) removeChild(item.get(), false);
    MenuItem* item = getSelectedItem();
    if (!item) return;
    const Size& size = item->getContentSize();
    setContentSize(size);
    // Items are anchored at their centre, so an 80 by 40 item goes to (40, 20) and exactly covers
    // the toggle's own rectangle, the one used for hit testing.
    item->setPosition(Vec2(size.width / 2, size.height / 2));
    // An item added through addSubItem() has not received the toggle's enabled state yet, so it is
    // applied when the item is shown.
    item->setEnabled(enabled_);
    addChild(item);
}

void MenuItemToggle::activate() {
    if (!enabled_) return;
    // Wraps round: with three items, index 2 goes to (2 + 1) % 3 = 0. With a single item the index
    // stays at 0 and the callback still runs. The empty check prevents a division by zero.
    if (!subItems_.empty()) setSelectedIndex((selectedIndex_ + 1) % static_cast<unsigned>(subItems_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    // The shown item is a child of the toggle and not of the menu, so the menu's press has to be
    // passed on to it.
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (const auto& item : subItems_) item->setEnabled(enabled);
}

} // namespace eng
