#pragma once
// ClippingNode: clips its children to the stencil's rectangle (the stencil node's bounding box,
// in this node's space; the stencil itself is never drawn). Inverted, the children show
// everywhere except that rectangle — the dark layer with a hole of the tutorial. Without a
// stencil the children are drawn unclipped.
// Shaped holes: inverted, with an alpha threshold below 1 and a sprite stencil, the hole is
// the stencil picture's pixels whose alpha is above the threshold (a round button cuts a round
// hole), drawn as one band per picture row; at 1, the default, it is the whole rectangle.

#include "engine/scene/Node.h"

#include <vector>

namespace eng {

class ClippingNode : public Node {
public:
    static Ptr<ClippingNode> create();
    static Ptr<ClippingNode> create(Ptr<Node> stencil);
    bool init() override;
    bool init(Ptr<Node> stencil);

    void setStencil(Ptr<Node> stencil) {
        stencil_ = std::move(stencil);
        shapeFrame_ = nullptr;
    }
    Node* getStencil() const { return stencil_.get(); }
    void setInverted(bool inverted) { inverted_ = inverted; }
    bool isInverted() const { return inverted_; }
    // 0-1; below 1 an inverted clip follows the stencil picture's shape.
    void setAlphaThreshold(float threshold) {
        alphaThreshold_ = threshold;
        shapeFrame_ = nullptr;
    }
    float getAlphaThreshold() const { return alphaThreshold_; }

    // The stencil's rectangle in world space, for a node-to-world transform of this node.
    Rect stencilWorldRect(const AffineTransform& nodeToWorld) const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

    // One row band of the shaped hole, in the stencil's content space (y up): the hole spans
    // [x0, x1] between y0 and y1; x0 >= x1 means the band has no hole.
    struct HoleRow {
        float y0, y1, x0, x1;
    };
    // The shaped hole's rows; empty when the hole is the plain rectangle.
    const std::vector<HoleRow>& holeRows();

private:
    void visitAround(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity, const Rect& hole);
    void visitInside(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity, const Rect& hole,
                     const AffineTransform& stencilToWorld);
    void visitClipped(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity, const Rect& area);

    Ptr<Node> stencil_;
    std::vector<HoleRow> holeRows_;
    const void* shapeFrame_ = nullptr; // the sprite frame holeRows_ was read from
    bool inverted_ = false;
    float alphaThreshold_ = 1;
};

} // namespace eng
