#pragma once
// ProgressTimer: shows part of a sprite as a progress indicator. Bar type: along each axis the
// shown part is (1 − rate) + rate × percentage of the sprite, placed from the midpoint; midpoint
// (0, 0) with change rate (1, 0) fills from the left. Anchored at its centre by default.
// The radial type is accepted but drawn as a bar.

#include "engine/scene/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
public:
    enum class Type { RADIAL, BAR };

    static Ptr<ProgressTimer> create(Ptr<Sprite> sprite);
    bool init(Ptr<Sprite> sprite);

    void setType(Type type) { type_ = type; }
    Type getType() const { return type_; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return changeRate_; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage_; }

    void setSprite(Ptr<Sprite> sprite);
    Sprite* getSprite() const { return sprite_.get(); }
    // The part of the content box shown now (node space).
    Rect getShownRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) override;

private:
    Ptr<Sprite> sprite_;
    Type type_ = Type::RADIAL;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 changeRate_{1, 1};
    float percentage_ = 0;
};

} // namespace eng
