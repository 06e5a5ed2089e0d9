/*
 * Limits where the children are drawn by visiting them under clip rectangles. A normal clip is one
 * visit inside the stencil's world rectangle. An inverted clip visits the children again for each
 * piece of the area outside the hole: four bands around the rectangle, then, for a shaped hole,
 * the parts of each picture row beside the opaque span. Those rows are read from the stencil
 * sprite's pixels once and kept until the frame, stencil or threshold changes.
 */
#include "engine/scene/ClippingNode.h"

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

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

// The stencil's own transform is applied first, then this node's, because the stencil is placed in
// this node's space like a child.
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
    // Needed only to place the hole: Node::visit is still given parentToWorld, not this transform.
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    Rect hole = stencilWorldRect(nodeToWorld);
    if (!inverted_) {
        renderer.pushClipRect(hole);
        Node::visit(renderer, parentToWorld, parentOpacity);
        renderer.popClipRect();
        return;
    }
    // From here the children's drawing code can run many times in one frame, so it must not count
    // on a single call.
    visitAround(renderer, parentToWorld, parentOpacity, hole);
    if (!holeRows().empty())
        visitInside(renderer, parentToWorld, parentOpacity, hole, nodeToWorld.concat(stencil_->getNodeToParentTransform()));
}

void ClippingNode::visitClipped(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity,
                                const Rect& area) {
    // Pieces with no area are dropped here, so callers may pass empty or negative widths without
    // checking.
    if (area.size.width <= 0 || area.size.height <= 0) return;
    renderer.pushClipRect(area);
    Node::visit(renderer, parentToWorld, parentOpacity);
    renderer.popClipRect();
}

void ClippingNode::visitAround(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity,
                               const Rect& hole) {
    // Everything but the hole's rectangle: the four bands around it, one pass each.
    const Size& area = renderer.getDesignSize();
    // Clamping keeps the bands inside the design area even when the hole lies partly or wholly
    // outside it. A hole entirely to the right gives x0 = x1 = width, so the left band takes the
    // full width and the right one is empty.
    float x0 = std::clamp(hole.getMinX(), 0.f, area.width), x1 = std::clamp(hole.getMaxX(), 0.f, area.width);
    float y0 = std::clamp(hole.getMinY(), 0.f, area.height), y1 = std::clamp(hole.getMaxY(), 0.f, area.height);
    // The bands must not overlap, or a translucent child would be blended twice there. For an 800
    // x 600 area and a hole from (100, 200) to (300, 250) they are 800 x 200 below, 800 x 350
    // above, 100 x 50 left and 500 x 50 right.
    const Rect bands[4] = {Rect(0, 0, area.width, y0), Rect(0, y1, area.width, area.height - y1),
                           Rect(0, y0, x0, y1 - y0), Rect(x1, y0, area.width - x1, y1 - y0)};
    for (const Rect& band : bands) visitClipped(renderer, parentToWorld, parentOpacity, band);
}

void ClippingNode::visitInside(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity,
                               const Rect& hole, const AffineTransform& stencilToWorld) {
    // Inside the rectangle, each row is dark left and right of the picture's opaque span.
    for (const HoleRow& row : holeRows_) {
        // A row without a hole has no width of its own, so a strip one point wide stands in to
        // find its world height.
        const Rect band = stencilToWorld.applyToRect(Rect(0, row.y0, 1, row.y1 - row.y0));
        if (row.x0 >= row.x1) {
            visitClipped(renderer, parentToWorld, parentOpacity,
                         Rect(hole.getMinX(), band.getMinY(), hole.size.width, band.size.height));
            continue;
        }
        // With the hole's rectangle at x 100 to 140 and an unscaled row open from 10 to 30, the
        // children are drawn at 100 to 110 and 130 to 140.
        const Rect span = stencilToWorld.applyToRect(Rect(row.x0, row.y0, row.x1 - row.x0, row.y1 - row.y0));
        visitClipped(renderer, parentToWorld, parentOpacity,
                     Rect(hole.getMinX(), span.getMinY(), span.getMinX() - hole.getMinX(), span.size.height));
        visitClipped(renderer, parentToWorld, parentOpacity,
                     Rect(span.getMaxX(), span.getMinY(), hole.getMaxX() - span.getMaxX(), span.size.height));
    }
}

const std::vector<ClippingNode::HoleRow>& ClippingNode::holeRows() {
    auto* sprite = dynamic_cast<Sprite*>(stencil_.get());
    SpriteFrame* frame = sprite && alphaThreshold_ < 1 ? sprite->getSpriteFrame() : nullptr;
    // The setters reset shapeFrame_ to null, which forces a new read for a real frame. With no
    // frame to read, rows left from an earlier stencil still have to be cleared, hence the second
    // test.
    if (frame == shapeFrame_ && (frame || holeRows_.empty())) return holeRows_;
    holeRows_.clear();
    shapeFrame_ = frame;
    if (!frame || !frame->getTexture()) return holeRows_;

    // Read once per stencil: rows of the trimmed picture, top row first, merged while equal.
    const Size content = sprite->getContentSize();
    const Rect local = frame->getLocalRect();
    const Rect region = frame->getTextureRegion();
    const int width = static_cast<int>(frame->getRect().size.width);
    const int height = static_cast<int>(frame->getRect().size.height);
    // The fraction is cut off: a threshold of 0.5 gives 127, so alpha 128 and up counts as opaque.
    const auto limit = static_cast<uint32_t>(alphaThreshold_ * 255);
    // Maps an upright picture position to the texture. A rotated frame is stored turned clockwise:
    // in a picture 10 rows high, the top row lies in the region's column 9 and the bottom row in
    // column 0.
    auto opaque = [&](int column, int row) {
        const int x = frame->isRotated() ? static_cast<int>(region.getMinX()) + (height - 1 - row)
                                         : static_cast<int>(region.getMinX()) + column;
        const int y = frame->isRotated() ? static_cast<int>(region.getMinY()) + column
                                         : static_cast<int>(region.getMinY()) + row;
        return (frame->getTexture()->pixelRGBA(x, y) & 0xFF) > limit;
    };
    auto add = [this](float y0, float y1, float x0, float x1) {
        if (y1 <= y0) return;
        // Rows arrive from the top down, so a new row joins the last band when it touches its
        // lower edge: 9 to 10 followed by 8 to 9 becomes 8 to 10.
        if (!holeRows_.empty() && holeRows_.back().x0 == x0 && holeRows_.back().x1 == x1 && holeRows_.back().y0 == y1) {
            holeRows_.back().y0 = y0;
            return;
        }
        holeRows_.push_back({y0, y1, x0, x1});
    };
    add(local.getMaxY(), content.height, 0, 0); // transparent margins around a trimmed picture
    for (int row = 0; row < height; ++row) {
        // Only the outermost opaque pixels matter, so transparent gaps between them belong to the
        // hole. A row with none ends with first above last.
        int first = 0, last = width - 1;
        while (first < width && !opaque(first, row)) ++first;
        while (last >= first && !opaque(last, row)) --last;
        const float top = local.getMaxY() - static_cast<float>(row);
        if (first > last) {
            add(top - 1, top, 0, 0);
        } else {
            // The right edge lies after the last pixel: pixels 3 to 6 with a left margin of 5 give
            // a span from 8 to 12.
            add(top - 1, top, local.getMinX() + static_cast<float>(first), local.getMinX() + static_cast<float>(last + 1));
        }
    }
    add(0, local.getMinY(), 0, 0);
    return holeRows_;
}

} // namespace eng
