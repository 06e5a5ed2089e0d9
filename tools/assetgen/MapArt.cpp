// The level map's sea and the stepping stones of the path between the levels.

#include <cmath>

#include "DrawKit.h"
#include "Painters.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr Rgb kDeep = hex(0x1F78BE);
constexpr Rgb kOpen = hex(0x2E9BD8);
constexpr Rgb kShallow = hex(0x5FD0EC);

// Draws `shape` at y and, where it crosses an edge, once more a picture height away, so the
// picture tiles top to bottom without a seam.
template <class Shape>
void wrapped(double h, double y, double reach, Shape shape) {
    shape(y);
    if (y - reach < 0) shape(y + h);
    if (y + reach > h) shape(y - h);
}

// One screen of open sea that tiles vertically: deeper at the sides, lighter shallows in the
// middle where the path winds, with ripple lines and glints of sun on the water.
void mapSea(cairo_t* cr, const Paint& p, Rng& rng) {
    const double w = p.w, h = p.h;
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(across, 0, kDeep.r, kDeep.g, kDeep.b);
    cairo_pattern_add_color_stop_rgb(across, 0.5, kOpen.r, kOpen.g, kOpen.b);
    cairo_pattern_add_color_stop_rgb(across, 1, kDeep.r, kDeep.g, kDeep.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, across);
    cairo_fill(cr);
    cairo_pattern_destroy(across);

    // Soft patches of shallow water.
    for (int i = 0; i < 9; ++i) {
        const double cx = rng.range(0.15, 0.85) * w, rx = rng.range(120, 240), ry = rx * rng.range(0.35, 0.55);
        wrapped(h, rng.range(0, h), ry, [&](double cy) {
            cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, rx);
            cairo_pattern_add_color_stop_rgba(g, 0, kShallow.r, kShallow.g, kShallow.b, 0.35);
            cairo_pattern_add_color_stop_rgba(g, 1, kShallow.r, kShallow.g, kShallow.b, 0);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, ry / rx);
            cairo_translate(cr, -cx, -cy);
            cairo_arc(cr, cx, cy, rx, 0, 2 * kPi);
            cairo_set_source(cr, g);
            cairo_fill(cr);
            cairo_restore(cr);
            cairo_pattern_destroy(g);
        });
    }

    // Ripples: short shallow arcs, lighter above a darker trough.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 70; ++i) {
        const double x = rng.range(-20, w), len = rng.range(30, 80), lift = len * 0.12;
        wrapped(h, rng.range(0, h), 12, [&](double y) {
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + len * 0.3, y - lift, x + len * 0.7, y - lift, x + len, y);
            kit::setColour(cr, pal::white, 0.22);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            cairo_move_to(cr, x + len * 0.15, y + 5);
            cairo_curve_to(cr, x + len * 0.4, y + 5 - lift, x + len * 0.6, y + 5 - lift, x + len * 0.85, y + 5);
            kit::setColour(cr, kDeep, 0.35);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
    }

    // Glints.
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(10, w - 10), r = rng.range(2, 4.5);
        wrapped(h, rng.range(0, h), r * 3, [&](double y) {
            kit::star(cr, x, y, r * 2.6, r * 0.6, 4);
            kit::setColour(cr, pal::white, 0.55);
            cairo_fill(cr);
        });
    }
}

// A flat stepping stone seen from above: sand ("sand") or the gold of a path already walked.
void pathStone(cairo_t* cr, const Paint& p, Rng&) {
    const bool walked = p.arg(0) == "gold";
    const Rgb top = walked ? hex(0xFFE08A) : hex(0xF4E2B8);
    const Rgb side = walked ? hex(0xD99A22) : hex(0xB8A27A);
    const double cx = p.w / 2.0, rx = p.w * 0.44, ry = p.h * 0.36;
    kit::ellipse(cr, cx, p.h * 0.6, rx, ry);
    kit::setColour(cr, hex(0x0F4F86), 0.35); // its shadow on the water
    cairo_fill(cr);
    kit::ellipse(cr, cx, p.h * 0.5, rx, ry);
    kit::setColour(cr, side);
    cairo_fill(cr);
    kit::ellipse(cr, cx, p.h * 0.44, rx * 0.9, ry * 0.8);
    kit::fillVertical(cr, lighten(top, 0.3), top, p.h * 0.2, p.h * 0.7);
    kit::ellipse(cr, cx - rx * 0.3, p.h * 0.34, rx * 0.28, ry * 0.22);
    kit::setColour(cr, pal::white, 0.6);
    cairo_fill(cr);
}

} // namespace

void addMapArt(Painters& p) {
    p.add("map_sea", mapSea);
    p.add("path_stone", pathStone);
}

} // namespace assetgen
