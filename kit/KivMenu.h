#pragma once
// KivMenu: a button menu that lets touches pass on to what lies beneath it, so a page or
// scroll view under its buttons can still be dragged by a touch that began on a button. An
// optional touch limit refuses touches that begin on the limit node.

#include "engine/scene/Menu.h"

class KivMenu : public eng::Menu {
public:
    static eng::Ptr<KivMenu> create();
    static eng::Ptr<KivMenu> createWithArray(const std::vector<eng::Ptr<eng::MenuItem>>& items);
    template <class... Items>
    static eng::Ptr<KivMenu> createWithItems(eng::Ptr<eng::MenuItem> first, Items... rest) {
        return createWithArray(std::vector<eng::Ptr<eng::MenuItem>>{std::move(first), eng::Ptr<eng::MenuItem>(rest)...});
    }

    // As the engine's menu, with a touch listener that does not swallow.
    bool initWithArray(const std::vector<eng::Ptr<eng::MenuItem>>& items) override;

    // Touches that begin inside `node`'s rectangle are refused. Not owned: the node must
    // outlive the menu or be cleared with setTouchlimit(nullptr).
    void setTouchlimit(eng::Node* node);
    // A limit is set and the touch lies inside the limit node's rectangle.
    bool isInTouchLimit(eng::Touch* touch) const;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;

    KivMenu() = default;

private:
    eng::Node* touchLimitNode_ = nullptr;
    bool touchLimitSet_ = false;
};
