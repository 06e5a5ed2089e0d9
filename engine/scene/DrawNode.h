#pragma once
// DrawNode: flat shapes in its own coordinates — rectangle outlines, solid rectangles, dots and
// lines — kept until clear(). Line widths are in points (at least one target pixel).

#include "engine/base/Color.h"
#include "engine/scene/Node.h"

#include <vector>

namespace eng {

class DrawNode : public Node {
public:
    static Ptr<DrawNode> create(float defaultLineWidth = 1);
    bool init() override;
    bool init(float defaultLineWidth);

    // Corners are any two opposite corners.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawDot(const Vec2& centre, float radius, const Color4F& color);
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void clear() { shapes_.clear(); }
    size_t getShapeCount() const { return shapes_.size(); }

    // Applies to shapes drawn afterwards.
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
    enum class Kind { RECT_OUTLINE, SOLID_RECT, DOT, LINE };
    struct Shape {
        Kind kind;
        Vec2 a, b;      // corners, ends, or the centre (a) with the radius in b.x
        Color4F color;
        float lineWidth;
    };
    float lineWidth_ = 1;
    std::vector<Shape> shapes_;
};

} // namespace eng
