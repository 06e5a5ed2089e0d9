/*
 * Draws a rectangular cut-out of a sprite's frame whose size follows a percentage. The setters
 * only store clamped values; each draw call works out the shown rectangle again, trims it to the
 * frame's picture and maps it to texture coordinates. The sprite is held as a source of frame,
 * colour and opacity and is not added as a child, so its own position and scale play no part here.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>

namespace eng {

namespace {

Vec2 clamp01(const Vec2& v) { return Vec2(std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)); }

Rect intersection(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    // Rectangles that don't overlap would give a negative extent; it becomes 0, which draw() tests
    // for.
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

// The texture region showing `part` of a frame whose picture covers `local` (both node space).
Rect sourceFor(const SpriteFrame& frame, const Rect& local, const Rect& part) {
    float u = part.getMinX() - local.getMinX();  // from the picture's left
    float v = local.getMaxY() - part.getMaxY();  // from the picture's top
    const Rect& r = frame.getRect();
    if (!frame.isRotated()) return Rect(r.origin.x + u, r.origin.y + v, part.size.width, part.size.height);
    // Stored turned clockwise: upright rows become columns counted from the right.
    float height = r.size.height;
    // A 100×40 frame stored at (10, 20) with its left 30 points shown has u = 0 and v = 0, giving
    // the region (10, 20, 40, 30): width and height swap places.
    return Rect(r.origin.x + height - v - part.size.height, r.origin.y + u, part.size.height, part.size.width);
}

} // namespace

Ptr<ProgressTimer> ProgressTimer::create(Ptr<Sprite> sprite) { return createWith<ProgressTimer>(std::move(sprite)); }

bool ProgressTimer::init(Ptr<Sprite> sprite) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setSprite(std::move(sprite));
    return true;
}

void ProgressTimer::setSprite(Ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    // The size is copied here once, so a sprite resized later must be set again. Without a sprite
    // the box is empty.
    setContentSize(sprite_ ? sprite_->getContentSize() : Size::ZERO);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) { midpoint_ = clamp01(midpoint); }
void ProgressTimer::setBarChangeRate(const Vec2& rate) { changeRate_ = clamp01(rate); }
void ProgressTimer::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.f, 100.f); }

Rect ProgressTimer::getShownRect() const {
    const Size& size = getContentSize();
    float alpha = percentage_ / 100;
    float ex = 1 - changeRate_.x + changeRate_.x * alpha;
    float ey = 1 - changeRate_.y + changeRate_.y * alpha;
    // With midpoint x 0.5, rate x 1, width 200 and 25 %, ex is 0.25: the part starts at 0.5 × 0.75
    // × 200 = 75 and is 50 wide, so it grows evenly from the middle.
    return Rect(midpoint_.x * (1 - ex) * size.width, midpoint_.y * (1 - ey) * size.height, ex * size.width,
                ey * size.height);
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    SpriteFrame* frame = sprite_ ? sprite_->getSpriteFrame() : nullptr;
    float opacity = displayedOpacity * (sprite_ ? sprite_->getOpacity() / 255.f : 0.f);
    if (!frame || opacity <= 0) return;
    Rect local = frame->getLocalRect();
    // The percentage is measured on the content box, while the picture may cover less of it, so
    // the overlap can be empty even above 0 %.
    Rect part = intersection(getShownRect(), local);
    if (part.size.width <= 0 || part.size.height <= 0) return;

    Renderer::TextureDraw draw;
    draw.texture = frame->getTexture();
    draw.source = sourceFor(*frame, local, part);
    draw.sourceRotated = frame->isRotated();
    draw.local = part;
    draw.opacity = uint8_t(opacity * 255 + 0.5f);
    Color3B own = getDisplayedColor(), tint = sprite_->getColor();
    // The sprite's tint has to be multiplied in by hand: 200 × 128 / 255 gives 100, rounded down.
    draw.color = Color3B{uint8_t(own.r * tint.r / 255), uint8_t(own.g * tint.g / 255), uint8_t(own.b * tint.b / 255)};
    renderer.drawTexture(draw, nodeToWorld);
}

} // namespace eng
