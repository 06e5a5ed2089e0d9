#pragma once
// Menu: holds menu items and tracks the one under the finger. A touch that begins on an enabled,
// visible item selects it; the selection follows the finger from item to item (off every item,
// nothing is selected); lifting the finger activates the selected item. A secondary touch (a
// mouse's other button) on an item is claimed but presses nothing. The menu's touch listener
// has scene-graph priority and swallows the touches it claims.
//
// A new menu covers the visible size with its lower-left corner at its position, (0, 0) unless
// set, so an item at (x, y) sits at (x, y) from the menu's position. Subclasses that want other
// touch rules replace `touchListener_` with their own, bound to the same handlers.
//
// Inside a scroll or page view a touch that has travelled farther than kTapSlop from where it
// began is a drag of the view, not a press: the menu lets go of its item and activates nothing.

#include "engine/event/EventListenerTouch.h"
#include "engine/scene/MenuItem.h"

#include <vector>

namespace eng {

class Menu : public Node {
public:
    enum class State { WAITING, TRACKING_TOUCH };
    // Design points a finger may wander inside a scroll or page view and still tap.
    static constexpr float kTapSlop = 16;

    static Ptr<Menu> create();
    static Ptr<Menu> createWithArray(const std::vector<Ptr<MenuItem>>& items);
    static Ptr<Menu> createWithItem(Ptr<MenuItem> item);
    template <class... Items>
    static Ptr<Menu> createWithItems(Ptr<MenuItem> first, Items... rest) {
        return createWithArray(std::vector<Ptr<MenuItem>>{std::move(first), Ptr<MenuItem>(rest)...});
    }
    template <class... Items>
    static Ptr<Menu> create(Ptr<MenuItem> first, Items... rest) {
        return createWithItems(std::move(first), rest...);
    }
    bool init() override;
    virtual bool initWithArray(const std::vector<Ptr<MenuItem>>& items);

    void removeChild(Node* child, bool cleanup = true) override;

    // A disabled menu refuses new touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    // Items side by side, centred on the menu's position, `padding` points apart.
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // Items stacked from the top down, centred on the menu's position.
    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    Menu() = default;

protected:
    // False where a clipping scroll view around the menu hides it: an item scrolled out of
    // sight cannot be pressed there.
    bool isShownAt(const Vec2& location) const;
    // Inside a scroll or page view and moved too far for a tap.
    bool isDragOfAView(const Touch* touch) const;
    // The front-most enabled, visible item under the touch where the menu is shown, or null.
    MenuItem* getItemForTouch(Touch* touch) const;
    // Visible and enabled, and every ancestor visible.
    bool canTakeTouches() const;
    void stopTracking();

    Ptr<EventListenerTouchOneByOne> touchListener_;
    State state_ = State::WAITING;
    Ptr<MenuItem> selectedItem_; // the item under the finger while tracking
    bool enabled_ = true;
};

} // namespace eng
