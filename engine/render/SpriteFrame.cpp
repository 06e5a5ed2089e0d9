/*
 * Describes a texture region by its upright rectangle and derives from it the area to read and the
 * place to draw; a null texture yields no frame.
 */
#include "engine/render/SpriteFrame.h"

namespace eng {

Ptr<SpriteFrame> SpriteFrame::create(Ptr<Texture2D> texture, const Rect& rect, bool rotated,
                                     const Vec2& offset, const Size& originalSize) {
    if (!texture) return {};
    Ptr<SpriteFrame> frame(new SpriteFrame());
    frame->texture_ = std::move(texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return frame;
}

Ptr<SpriteFrame> SpriteFrame::createWithTexture(Ptr<Texture2D> texture) {
    if (!texture) return {};
    Size size = texture->getContentSize();
    return create(texture, Rect(Vec2::ZERO, size));
}

SpriteFrame* SpriteFrame::placeholder() {
    static Ptr<SpriteFrame> frame = createWithTexture(Texture2D::placeholder());
    return frame.get();
}

// An upright 30×50 rect at (10,20) covers 50×30 texture pixels from the same origin when rotated.
Rect SpriteFrame::getTextureRegion() const {
    if (!rotated_) return rect_;
    return Rect(rect_.origin, Size(rect_.size.height, rect_.size.width));
}

// Original 100×80, trimmed 60×40, offset (5,-10): x = 20 + 5 = 25, y = 20 - 10 = 10.
Rect SpriteFrame::getLocalRect() const {
    // The trimmed picture is centred on the original's centre plus the offset.
    float x = (originalSize_.width - rect_.size.width) / 2 + offset_.x;
    float y = (originalSize_.height - rect_.size.height) / 2 + offset_.y;
    return Rect(x, y, rect_.size.width, rect_.size.height);
}

} // namespace eng
