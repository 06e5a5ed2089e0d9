#pragma once
// BubbleEffectNode: a one-shot effect that removes itself when done — a frame animation
// played once, or a fade-out.

#include "engine/scene/Node.h"

namespace eng {
class Animation;
}

class BubbleEffectNode : public eng::Node {
public:
    static eng::Ptr<BubbleEffectNode> create() { return eng::createWith<BubbleEffectNode>(); }

    // Plays `animation` once on a child sprite, then removes the node.
    void setAnimatioin(eng::Ptr<eng::Animation> animation);
    // Fades the node out over `seconds`, then removes it.
    void setFadeTime(float seconds);
    void removeSelf();
};
