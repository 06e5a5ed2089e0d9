/*
 * Computes the centred area in which the design is shown and converts positions between it and the
 * target, flipping the y axis on the way.
 */
#include "engine/base/Viewport.h"

#include <algorithm>
#include <cmath>

namespace eng {

Viewport Viewport::fit(const Size& target, const Size& design) {
    Viewport v;
    // Written as negated comparisons so that NaN is refused too; the result is then an empty
    // viewport.
    if (!(target.width > 0) || !(target.height > 0) || !(design.width > 0) || !(design.height > 0)) return v;
    // The smaller ratio fits both axes. Design 400 × 800 on 1000 × 1000: min(2.5, 1.25) gives 500
    // × 1000 at x = 250.
    const float scale = std::min(target.width / design.width, target.height / design.height);
    // Whole pixels: a window of nearly the design's shape (450 × 800) is filled with no bar at all.
    v.width = std::min(target.width, std::round(design.width * scale));
    v.height = std::min(target.height, std::round(design.height * scale));
    v.x = std::floor((target.width - v.width) / 2);
    v.y = std::floor((target.height - v.height) / 2);
    return v;
}

Vec2 Viewport::toDesign(const Vec2& pixel, const Size& design) const {
    if (width <= 0 || height <= 0) return Vec2::ZERO;
    return {(pixel.x - x) * design.width / width, (y + height - pixel.y) * design.height / height};
}

Vec2 Viewport::toPixel(const Vec2& point, const Size& design) const {
    return {x + point.x * width / design.width, y + height - point.y * height / design.height};
}

// Same mapping as toPixel in matrix form: design y = 0 lands on the bottom edge, y + height. The
// design size must be non-zero.
AffineTransform Viewport::designToPixel(const Size& design) const {
    return AffineTransform{scaleX(design), 0, 0, -scaleY(design), x, y + height};
}

} // namespace eng
