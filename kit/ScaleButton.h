#pragma once
// ScaleButton: the standard button. Its pressed look is its picture scaled about the centre:
// 0.9 shrinks it to 90 % while the finger is down, 1.1 grows it, 1.0 leaves it as it is.
// Pass two nodes showing the same picture (they cannot share a parent).

#include "engine/scene/MenuItem.h"

class ScaleButton : public eng::MenuItemSprite {
public:
    static eng::Ptr<ScaleButton> create(eng::Ptr<eng::Node> normal, eng::Ptr<eng::Node> selected,
                                        eng::MenuCallback callback, float scale);
    static eng::Ptr<ScaleButton> create(eng::Ptr<eng::Node> normal, eng::Ptr<eng::Node> selected,
                                        eng::Ptr<eng::Node> disabled, eng::MenuCallback callback, float scale);

    bool init(eng::Ptr<eng::Node> normal, eng::Ptr<eng::Node> selected, eng::Ptr<eng::Node> disabled,
              eng::MenuCallback callback, float scale);
};
