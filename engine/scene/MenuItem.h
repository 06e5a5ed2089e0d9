#pragma once
// Menu items: what a Menu tracks under the finger and activates when it is lifted.
//   MenuItem        enabled and selected state, the callback (called with the item as sender)
//   MenuItemSprite  normal, selected and optional disabled pictures (any nodes), placed from
//                   their lower-left corner; the item's size is the normal picture's
//   MenuItemImage   the same from picture files or sprite-frame names
//   MenuItemToggle  several items shown one at a time; activating shows the next, then calls back
// Items are anchored at their centre. A disabled item ignores activation.

#include "engine/scene/Node.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Touch;

// Button callbacks take the object that triggered them.
using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
public:
    static Ptr<MenuItem> create(MenuCallback callback = nullptr);
    bool init() override;
    bool initWithCallback(MenuCallback callback);

    // Runs the callback when enabled.
    virtual void activate();
    // The finger is on / left the item.
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setCallback(MenuCallback callback) { callback_ = std::move(callback); }

    // Whether a world point lies on the item (its content rectangle, however it is turned).
    bool containsWorldPoint(const Vec2& world) const;
    // The content rectangle in the parent's space.
    Rect rect() const { return getBoundingBox(); }

    MenuItem() = default;

protected:
    MenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected, MenuCallback callback = nullptr);
    static Ptr<MenuItemSprite> create(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled,
                                      MenuCallback callback = nullptr);
    bool initWithNormalSprite(Ptr<Node> normal, Ptr<Node> selected, Ptr<Node> disabled, MenuCallback callback);

    // Each picture is added at the item's lower-left corner (anchor (0, 0) at (0, 0)); callers
    // may move it afterwards (a pressed picture scaled about the centre).
    void setNormalImage(Ptr<Node> image);
    void setSelectedImage(Ptr<Node> image);
    void setDisabledImage(Ptr<Node> image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selected_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemSprite();

private:
    void replaceImage(Ptr<Node>& slot, Ptr<Node> image);
    void updateImagesVisibility();

    Ptr<Node> normal_, selected_, disabled_;
};

class MenuItemImage : public MenuItemSprite {
public:
    // Names are sprite frames when the frame cache knows them, else picture files.
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     MenuCallback callback = nullptr);
    static Ptr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, MenuCallback callback = nullptr);
    bool initWithNames(const std::string& normal, const std::string& selected, const std::string& disabled,
                       MenuCallback callback);

    MenuItemImage() = default;
};

class MenuItemToggle : public MenuItem {
public:
    static Ptr<MenuItemToggle> createWithCallback(MenuCallback callback, const std::vector<Ptr<MenuItem>>& items);
    template <class... Items>
    static Ptr<MenuItemToggle> createWithCallback(MenuCallback callback, Ptr<MenuItem> first, Items... rest) {
        return createWithCallback(std::move(callback), std::vector<Ptr<MenuItem>>{std::move(first), Ptr<MenuItem>(rest)...});
    }
    bool initWithItems(MenuCallback callback, const std::vector<Ptr<MenuItem>>& items);

    void addSubItem(Ptr<MenuItem> item);
    const std::vector<Ptr<MenuItem>>& getSubItems() const { return subItems_; }
    // Index of the item shown; out-of-range indices are ignored.
    unsigned getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(unsigned index);
    MenuItem* getSelectedItem() const;

    // Shows the next item first, so the callback sees the new state.
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemToggle() = default;

private:
    void showSelected();

    std::vector<Ptr<MenuItem>> subItems_;
    unsigned selectedIndex_ = 0;
};

} // namespace eng
