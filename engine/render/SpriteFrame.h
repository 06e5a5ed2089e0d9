#pragma once
// SpriteFrame: a region of a texture plus how to place it: the untrimmed (original) size
// and the offset of the trimmed region's centre from the original's centre (points, y up).

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    // `rect` is in texture pixels, y down, with the picture's upright width and height; a
    // rotated frame occupies rect.height × rect.width in the texture (stored turned 90°
    // clockwise). An empty originalSize means the rect's size.
    static Ptr<SpriteFrame> create(Ptr<Texture2D> texture, const Rect& rect, bool rotated = false,
                                   const Vec2& offset = Vec2::ZERO, const Size& originalSize = Size::ZERO);
    // The whole texture as one frame; null for a null texture.
    static Ptr<SpriteFrame> createWithTexture(Ptr<Texture2D> texture);
    // A shared magenta frame drawn for missing frames and pictures.
    static SpriteFrame* placeholder();

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    bool isPlaceholder() const { return this == placeholder(); }

    // Pixel rect the frame occupies in the texture (width and height swapped when rotated).
    Rect getTextureRegion() const;
    // Where the trimmed picture lies inside the original size (node space of a sprite).
    Rect getLocalRect() const;

    SpriteFrame() = default;

private:
    Ptr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace eng
