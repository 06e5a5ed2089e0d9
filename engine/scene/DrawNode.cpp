/*
 * Records flat shapes and replays them each time the node is drawn. The draw calls only append to
 * one list, storing the line width in force at that moment. draw() walks the list in the order of
 * the calls, so later shapes cover earlier ones, and leaves it unchanged for the next frame.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Clamps before scaling, since an out-of-range value would not fit a byte; adding 0.5 rounds, so
// 0.5 at full opacity gives 128.
uint8_t channel(float value, float opacity) { return uint8_t(std::clamp(value * opacity, 0.f, 1.f) * 255 + 0.5f); }

// Puts the corners in order so that the size is not negative: (5, 8) and (1, 2) give origin (1, 2)
// and size 4 x 6.
Rect rectBetween(const Vec2& a, const Vec2& b) {
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

} // namespace

Ptr<DrawNode> DrawNode::create(float defaultLineWidth) { return createWith<DrawNode>(defaultLineWidth); }

bool DrawNode::init() { return init(1); }

bool DrawNode::init(float defaultLineWidth) {
    if (!Node::init()) return false;
    lineWidth_ = defaultLineWidth;
    return true;
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    shapes_.push_back({Kind::RECT_OUTLINE, origin, destination, color, lineWidth_});
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    shapes_.push_back({Kind::SOLID_RECT, origin, destination, color, lineWidth_});
}

void DrawNode::drawDot(const Vec2& centre, float radius, const Color4F& color) {
    // A dot has no second point, so the radius travels in the x of that slot.
    shapes_.push_back({Kind::DOT, centre, Vec2(radius, 0), color, lineWidth_});
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    shapes_.push_back({Kind::LINE, from, to, color, lineWidth_});
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    if (displayedOpacity <= 0 || shapes_.empty()) return;
    // Points to target pixels along this node's transform.
    AffineTransform m = renderer.getWorldToPixel().concat(nodeToWorld);
    // The determinant is the area scale and its root an average length scale: stretching by 2 and
    // 8 gives 4. The absolute value keeps mirrored nodes working.
    float pixelsPerPoint = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    for (const Shape& shape : shapes_) {
        const Color4F& c = shape.color;
        // The node's opacity goes into alpha alone; red, green and blue stay unscaled.
        Color4B color(channel(c.r, 1), channel(c.g, 1), channel(c.b, 1), channel(c.a, displayedOpacity));
        // The width is passed in pixels while the geometry stays in node coordinates. A line of
        // 0.25 points at scale 2 would be half a pixel and is raised to 1.
        float width = std::max(1.f, shape.lineWidth * pixelsPerPoint);
        switch (shape.kind) {
        case Kind::RECT_OUTLINE: renderer.drawRectOutline(nodeToWorld, rectBetween(shape.a, shape.b), color, width); break;
        case Kind::SOLID_RECT: renderer.fillRect(nodeToWorld, rectBetween(shape.a, shape.b), color); break;
        case Kind::DOT: renderer.fillCircle(nodeToWorld, shape.a, shape.b.x, color); break;
        case Kind::LINE: renderer.drawLine(nodeToWorld, shape.a, shape.b, color, width); break;
        }
    }
}

} // namespace eng
