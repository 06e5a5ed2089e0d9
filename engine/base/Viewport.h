#pragma once
// Viewport: where the design area lands on a target of some pixel size. The whole design area
// is shown at one scale for both axes (the largest that fits), centred, in whole pixels; what
// is left over are bars at the sides or at the top and bottom. Renderer and Director share it,
// so what is drawn and where a touch lands agree exactly.

#include "engine/base/Geometry.h"

namespace eng {

struct Viewport {
    float x = 0, y = 0;          // top-left corner on the target, y down
    float width = 0, height = 0; // in target pixels

    static Viewport fit(const Size& target, const Size& design);

    float scaleX(const Size& design) const { return width / design.width; }
    float scaleY(const Size& design) const { return height / design.height; }
    // A target pixel position (y down) to design points (y up) and back.
    Vec2 toDesign(const Vec2& pixel, const Size& design) const;
    Vec2 toPixel(const Vec2& point, const Size& design) const;
    // Design points (y up) to target pixels (y down).
    AffineTransform designToPixel(const Size& design) const;
};

} // namespace eng
