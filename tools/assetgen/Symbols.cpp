/*
 * Builds symbol shapes from a colour number and paints them with a darker copy underneath. Shapes
 * are only appended to the current path, with sizes as fractions of s, so the caller chooses how
 * to fill them and should start from an empty path.
 */
#include "Symbols.h"

#include <cmath>

#include "DrawKit.h"

namespace assetgen::symbols {

namespace {
constexpr double kPi = 3.14159265358979323846;

void sun(cairo_t* cr, double cx, double cy, double s) {
    kit::ellipse(cr, cx, cy, s * 0.24, s * 0.24);
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        // (c, d) points along the ray and (px, py) across it. For s 100 the disc's radius is 24
        // and each ray runs from 33 to a tip at 50 with a base 14 wide, leaving a gap of 9 around
        // the disc.
        double c = std::cos(a), d = std::sin(a), px = -d, py = c;
        double r0 = s * 0.33, r1 = s * 0.5, hw = s * 0.07;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, cx + c * r0 + px * hw, cy + d * r0 + py * hw);
        cairo_line_to(cr, cx + c * r1, cy + d * r1);
        cairo_line_to(cr, cx + c * r0 - px * hw, cy + d * r0 - py * hw);
        cairo_close_path(cr);
    }
}

void leafShape(cairo_t* cr, double cx, double cy, double s) {
    // A leaf standing on its stem: reads as a rounded triangle at phone size.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.42, cy - s * 0.18, cx + s * 0.42, cy + s * 0.3, cx, cy + s * 0.36);
    cairo_curve_to(cr, cx - s * 0.42, cy + s * 0.3, cx - s * 0.42, cy - s * 0.18, cx, cy - s * 0.5);
    cairo_close_path(cr);
    kit::roundedRect(cr, cx - s * 0.05, cy + s * 0.28, s * 0.1, s * 0.22, s * 0.04);
}

} // namespace

void path(cairo_t* cr, int colour, double cx, double cy, double s) {
    switch (colour) {
    case 1: kit::heart(cr, cx, cy + s * 0.02, s * 0.92); break;
    case 2: kit::star(cr, cx, cy + s * 0.04, s * 0.52, s * 0.24, 5); break;
    case 3: leafShape(cr, cx, cy, s * 0.95); break;
    case 4: sun(cr, cx, cy, s); break;
    case 5: kit::diamond(cr, cx, cy, s * 0.8, s * 0.92); break;
    case 6: kit::ellipse(cr, cx, cy, s * 0.34, s * 0.34); break;
    case 7: kit::roundedRect(cr, cx - s * 0.32, cy - s * 0.32, s * 0.64, s * 0.64, s * 0.08); break;
    case 8: kit::triangle(cr, cx, cy + s * 0.05, s * 0.8); break;
    case 9: kit::star(cr, cx, cy, s * 0.48, s * 0.36, 8); break;
    // Any number outside 1 to 9 gets a plus sign, so an unexpected colour still draws something.
    default:
        cairo_rectangle(cr, cx - s * 0.4, cy - s * 0.12, s * 0.8, s * 0.24);
        cairo_rectangle(cr, cx - s * 0.12, cy - s * 0.4, s * 0.24, s * 0.8);
    }
}

void draw(cairo_t* cr, int colour, double cx, double cy, double s, double alpha) {
    cairo_save(cr);
    // The plus sign's bars overlap in the middle; the winding rule fills that part, where even-odd
    // would leave a hole. The restore gives the caller's rule and source back.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    path(cr, colour, cx, cy + s * 0.04, s);
    kit::setColour(cr, pal::black, 0.18);
    cairo_fill(cr);
    path(cr, colour, cx, cy, s);
    kit::setColour(cr, pal::white, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen::symbols
