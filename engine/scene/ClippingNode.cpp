#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"

#include <algorithm>

namespace eng {

Ptr<ClippingNode> ClippingNode::create() { return createWith<ClippingNode>(); }

Ptr<ClippingNode> ClippingNode::create(Ptr<Node> stencil) { return createWith<ClippingNode>(std::move(stencil)); }

bool ClippingNode::init() { return Node::init(); }

bool ClippingNode::init(Ptr<Node> stencil) {
    if (!init()) return false;
    stencil_ = std::move(stencil);
    return true;
}

Rect ClippingNode::stencilWorldRect(const AffineTransform& nodeToWorld) const {
    if (!stencil_) return Rect::ZERO;
    AffineTransform stencilToWorld = nodeToWorld.concat(stencil_->getNodeToParentTransform());
    return stencilToWorld.applyToRect(Rect(Vec2::ZERO, stencil_->getContentSize()));
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!isVisible()) return;
    if (!stencil_) {
        Node::visit(renderer, parentToWorld, parentOpacity);
        return;
    }
    Rect hole = stencilWorldRect(parentToWorld.concat(getNodeToParentTransform()));
    if (!inverted_) {
        renderer.pushClipRect(hole);
        Node::visit(renderer, parentToWorld, parentOpacity);
        renderer.popClipRect();
        return;
    }
    // Everything but the hole: the four bands around it, one pass each.
    const Size& area = renderer.getDesignSize();
    float x0 = std::clamp(hole.getMinX(), 0.f, area.width), x1 = std::clamp(hole.getMaxX(), 0.f, area.width);
    float y0 = std::clamp(hole.getMinY(), 0.f, area.height), y1 = std::clamp(hole.getMaxY(), 0.f, area.height);
    const Rect bands[4] = {Rect(0, 0, area.width, y0), Rect(0, y1, area.width, area.height - y1),
                           Rect(0, y0, x0, y1 - y0), Rect(x1, y0, area.width - x1, y1 - y0)};
    for (const Rect& band : bands) {
        if (band.size.width <= 0 || band.size.height <= 0) continue;
        renderer.pushClipRect(band);
        Node::visit(renderer, parentToWorld, parentOpacity);
        renderer.popClipRect();
    }
}

} // namespace eng
