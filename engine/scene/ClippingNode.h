#pragma once
// ClippingNode: clips its children to the stencil's rectangle (the stencil node's bounding box,
// in this node's space; the stencil itself is never drawn). Inverted, the children show
// everywhere except that rectangle — the dark layer with a hole of the tutorial. Without a
// stencil the children are drawn unclipped. The software renderer clips by rectangles only, so
// the stencil's shape and the alpha threshold do not matter.

#include "engine/scene/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static Ptr<ClippingNode> create();
    static Ptr<ClippingNode> create(Ptr<Node> stencil);
    bool init() override;
    bool init(Ptr<Node> stencil);

    void setStencil(Ptr<Node> stencil) { stencil_ = std::move(stencil); }
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // Kept for callers that set it; rectangles ignore alpha.
    void setAlphaThreshold(float threshold) { alphaThreshold_ = threshold; }
    float getAlphaThreshold() const { return alphaThreshold_; }

    // The stencil's rectangle in world space, for a node-to-world transform of this node.
    Rect stencilWorldRect(const AffineTransform& nodeToWorld) const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

private:
    Ptr<Node> stencil_;
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

} // namespace eng
