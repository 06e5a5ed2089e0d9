/*
 * Paints small pictograms with cairo, each around a centre (cx, cy) and scaled by s. draw is the
 * way in: it picks a function by name and brackets the call with cairo_save and cairo_restore, so
 * the functions may change colour, line width or fill rule freely. Offsets are fractions of s with
 * y growing downwards, so cy - s * 0.4 lies above the centre. Parts paint in order, later ones
 * over earlier ones. The shapes travel through the context's current path, which the fill and
 * stroke helpers empty before the next part is built.
 */
#include "Glyphs.h"

#include <cmath>

#include "DrawKit.h"
#include "Lettering.h"

namespace assetgen::glyphs {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Strokes the current path and empties it, as cairo_stroke does. Width, cap and join are set on
// every call because they persist in the context, so no caller depends on what an earlier part
// left behind.
void stroke(cairo_t* cr, Rgb c, double w) {
    kit::setColour(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills the current path and empties it. cairo_fill closes open subpaths by itself. A caller that
// wants to fill and then outline one shape has to build its path twice.
void fill(cairo_t* cr, Rgb c) {
    kit::setColour(cr, c);
    cairo_fill(cr);
}

// The heads are filled first. The open path then climbs the left stem, follows the slanted beam
// and comes down the right stem, so one stroke with round joins draws all three and ends on a
// head.
void note(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    kit::ellipse(cr, cx - s * 0.22, cy + s * 0.28, s * 0.16, s * 0.12);
    kit::ellipse(cr, cx + s * 0.24, cy + s * 0.2, s * 0.16, s * 0.12);
    fill(cr, c);
    cairo_move_to(cr, cx - s * 0.08, cy + s * 0.28);
    cairo_line_to(cr, cx - s * 0.08, cy - s * 0.36);
    cairo_line_to(cr, cx + s * 0.38, cy - s * 0.44);
    cairo_line_to(cr, cx + s * 0.38, cy + s * 0.2);
    stroke(cr, c, s * 0.1);
}

void speaker(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_move_to(cr, cx - s * 0.42, cy - s * 0.14);
    cairo_line_to(cr, cx - s * 0.22, cy - s * 0.14);
    cairo_line_to(cr, cx + s * 0.05, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.05, cy + s * 0.38);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.14);
    cairo_line_to(cr, cx - s * 0.42, cy + s * 0.14);
    cairo_close_path(cr);
    fill(cr, c);
    // The waves are centred on the cone's front edge. For s = 100 their radii are 18 and 36, and
    // each arc runs from -0.8 to 0.8 radians, about 46 degrees to either side of pointing right.
    for (int i = 1; i <= 2; ++i) {
        // cairo_arc draws a line from the current point to its start if there is one, so the path
        // has to be empty here.
        cairo_new_path(cr);
        cairo_arc(cr, cx + s * 0.05, cy, s * 0.18 * i, -0.8, 0.8);
        stroke(cr, c, s * 0.08);
    }
}

void bulb(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    kit::ellipse(cr, cx, cy - s * 0.1, s * 0.28, s * 0.28);
    fill(cr, c);
    kit::roundedRect(cr, cx - s * 0.14, cy + s * 0.12, s * 0.28, s * 0.26, s * 0.05);
    fill(cr, c);
    // The line across the base takes a darkened c because the base beneath it is already c.
    cairo_move_to(cr, cx - s * 0.12, cy + s * 0.24);
    cairo_line_to(cr, cx + s * 0.12, cy + s * 0.24);
    stroke(cr, darken(c, 0.35), s * 0.04);
}

void paw(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    kit::ellipse(cr, cx, cy + s * 0.14, s * 0.24, s * 0.2);
    fill(cr, c);
    // Toe centres as fractions of s, mirrored about the vertical axis: at s = 100 the outer pair
    // lies 30 to the side and 10 up, the inner pair 11 to the side and 30 up.
    const double toes[][2] = {{-0.3, -0.1}, {-0.11, -0.3}, {0.11, -0.3}, {0.3, -0.1}};
    for (const auto& t : toes) {
        kit::ellipse(cr, cx + t[0] * s, cy + t[1] * s, s * 0.1, s * 0.12);
        fill(cr, c);
    }
}

// c colours the sheet and, darkened, the two tabs on its upper edge; the red header and yellow
// star stay the same whatever colour is passed. The tabs come after the header because they
// overlap it.
void calendar(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    kit::roundedRect(cr, cx - s * 0.38, cy - s * 0.32, s * 0.76, s * 0.7, s * 0.08);
    fill(cr, c);
    cairo_rectangle(cr, cx - s * 0.38, cy - s * 0.32, s * 0.76, s * 0.18);
    fill(cr, hex(0xE8412C));
    for (int i = -1; i <= 1; i += 2) {
        kit::roundedRect(cr, cx + i * s * 0.2 - s * 0.04, cy - s * 0.42, s * 0.08, s * 0.18, s * 0.03);
        fill(cr, darken(c, 0.3));
    }
    kit::star(cr, cx, cy + s * 0.1, s * 0.2, s * 0.09, 5);
    fill(cr, hex(0xFFB800));
}

void thumb(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    kit::roundedRect(cr, cx - s * 0.4, cy - s * 0.02, s * 0.18, s * 0.4, s * 0.04);
    fill(cr, c);
    // The hand starts at cx - s * 0.18 while the cuff ends at cx - s * 0.22. That gap, 4 units at
    // s = 100, is what separates two shapes of one colour.
    cairo_move_to(cr, cx - s * 0.18, cy - s * 0.02);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.44, cx + s * 0.14, cy - s * 0.3, cx + s * 0.08, cy - s * 0.1);
    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.1);
    cairo_curve_to(cr, cx + s * 0.46, cy - s * 0.1, cx + s * 0.46, cy + s * 0.02, cx + s * 0.36, cy + s * 0.06);
    cairo_curve_to(cr, cx + s * 0.44, cy + s * 0.12, cx + s * 0.4, cy + s * 0.24, cx + s * 0.32, cy + s * 0.26);
    cairo_curve_to(cr, cx + s * 0.36, cy + s * 0.34, cx + s * 0.3, cy + s * 0.4, cx + s * 0.22, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.18, cy + s * 0.38);
    cairo_close_path(cr);
    fill(cr, c);
}

// The colour is ignored but stays in the signature so that draw can call every glyph alike. The
// larger coin is drawn second and overlaps the first.
void coins(cairo_t* cr, double cx, double cy, double s, Rgb) {
    kit::coin(cr, cx - s * 0.16, cy + s * 0.12, s * 0.26);
    kit::coin(cr, cx + s * 0.14, cy - s * 0.1, s * 0.3);
}

void gift(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    kit::roundedRect(cr, cx - s * 0.36, cy - s * 0.1, s * 0.72, s * 0.48, s * 0.05);
    fill(cr, c);
    kit::roundedRect(cr, cx - s * 0.42, cy - s * 0.24, s * 0.84, s * 0.16, s * 0.04);
    fill(cr, c);
    // The ribbon runs from the lid's top at cy - s * 0.24 to the box's bottom at cy + s * 0.38,
    // hence the height of 0.62 s. It must follow both, or they would cover it.
    cairo_rectangle(cr, cx - s * 0.07, cy - s * 0.24, s * 0.14, s * 0.62);
    fill(cr, hex(0xFF5A7A));
    for (int i = -1; i <= 1; i += 2) {
        kit::ellipse(cr, cx + i * s * 0.14, cy - s * 0.32, s * 0.14, s * 0.08);
        fill(cr, hex(0xFF5A7A));
    }
}

void trophy(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.38);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.38);
    cairo_curve_to(cr, cx + s * 0.3, cy, cx + s * 0.1, cy + s * 0.1, cx, cy + s * 0.1);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.1, cx - s * 0.3, cy, cx - s * 0.3, cy - s * 0.38);
    cairo_close_path(cr);
    fill(cr, c);
    // Each handle is a full circle centred near the bowl's edge. Its inner half falls on the bowl
    // in the same colour, so just the outer half shows.
    for (int i = -1; i <= 1; i += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + i * s * 0.3, cy - s * 0.22, s * 0.12, 0, 2 * kPi);
        stroke(cr, c, s * 0.06);
    }
    cairo_rectangle(cr, cx - s * 0.05, cy + s * 0.08, s * 0.1, s * 0.16);
    fill(cr, c);
    kit::roundedRect(cr, cx - s * 0.22, cy + s * 0.24, s * 0.44, s * 0.12, s * 0.03);
    fill(cr, c);
}

// Gear and hub go into one path and are filled together. Under the even-odd rule the hub, lying
// inside both outlines, stays unpainted and becomes a see-through hole; filling them separately
// would lose it.
void gearGlyph(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    kit::gear(cr, cx, cy, s * 0.44, s * 0.34, 8, 0.1);
    kit::ellipse(cr, cx, cy, s * 0.15, s * 0.15);
    fill(cr, c);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void share(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    double pts[3][2] = {{0.28, -0.3}, {-0.28, 0}, {0.28, 0.3}};
    cairo_move_to(cr, cx + pts[0][0] * s, cy + pts[0][1] * s);
    cairo_line_to(cr, cx + pts[1][0] * s, cy + pts[1][1] * s);
    cairo_line_to(cr, cx + pts[2][0] * s, cy + pts[2][1] * s);
    // The links are stroked before the dots so that the dots cover the line ends and the corner.
    stroke(cr, c, s * 0.08);
    for (auto& p : pts) {
        kit::ellipse(cr, cx + p[0] * s, cy + p[1] * s, s * 0.13, s * 0.13);
        fill(cr, c);
    }
}

void pauseGlyph(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    kit::roundedRect(cr, cx - s * 0.28, cy - s * 0.32, s * 0.2, s * 0.64, s * 0.06);
    kit::roundedRect(cr, cx + s * 0.08, cy - s * 0.32, s * 0.2, s * 0.64, s * 0.06);
    fill(cr, c);
}

// The outline runs from the tip on the left to the head's upper corner, out and back along the
// curved tail, then to the lower corner. Both head corners and both tail roots share x = cx - s *
// 0.02, so they have to move together.
void back(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    cairo_move_to(cr, cx - s * 0.38, cy - s * 0.05);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.38);
    cairo_line_to(cr, cx - s * 0.02, cy - s * 0.18);
    cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.18, cx + s * 0.42, cy + s * 0.06, cx + s * 0.3, cy + s * 0.38);
    cairo_curve_to(cr, cx + s * 0.22, cy + s * 0.16, cx + s * 0.12, cy + s * 0.08, cx - s * 0.02, cy + s * 0.08);
    cairo_line_to(cr, cx - s * 0.02, cy + s * 0.28);
    cairo_close_path(cr);
    fill(cr, c);
}

void swap(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    for (int dir = -1; dir <= 1; dir += 2) {
        cairo_new_path(cr);
        // Two arcs of 135 degrees, half a turn apart, leave 45 degrees between them for the
        // arrowheads. Angles grow clockwise on screen because y points down.
        double a0 = dir < 0 ? kPi * 1.1 : kPi * 0.1, a1 = a0 + kPi * 0.75;
        cairo_arc(cr, cx, cy, s * 0.3, a0, a1);
        stroke(cr, c, s * 0.1);
        double ex = cx + std::cos(a1) * s * 0.3, ey = cy + std::sin(a1) * s * 0.3;
        // (tx, ty) is the unit tangent in the arc's drawing direction. The head's tip lies 0.16 s
        // along it and the base reaches 0.12 s to each side along the radius. For s = 100 and dir
        // = 1, a1 is 153 degrees, the arc ends at about (-26.7, 13.6) from the centre and the tip
        // lands near (-34, -0.6).
        double tx = -std::sin(a1), ty = std::cos(a1);
        cairo_move_to(cr, ex + tx * s * 0.16, ey + ty * s * 0.16);
        cairo_line_to(cr, ex + std::cos(a1) * s * 0.12, ey + std::sin(a1) * s * 0.12);
        cairo_line_to(cr, ex - std::cos(a1) * s * 0.12, ey - std::sin(a1) * s * 0.12);
        cairo_close_path(cr);
        fill(cr, c);
    }
}

// Uses fixed colours and ignores the one passed in. The brown copy, shifted right and down, must
// be painted first to show as a shadow edge.
void lightning(cairo_t* cr, double cx, double cy, double s, Rgb) {
    kit::bolt(cr, cx + s * 0.02, cy + s * 0.03, s * 0.9);
    fill(cr, hex(0x8A4B00));
    kit::bolt(cr, cx, cy, s * 0.9);
    fill(cr, hex(0xFFE45C));
    kit::bolt(cr, cx, cy, s * 0.9);
    kit::outline(cr, pal::white, s * 0.04);
    cairo_new_path(cr);
}

void aim(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    for (int i = 1; i <= 2; ++i) {
        kit::ellipse(cr, cx, cy, s * 0.16 * i, s * 0.16 * i);
        stroke(cr, c, s * 0.07);
    }
    // Four ticks at quarter turns, from 0.36 s to 0.48 s, just outside the larger ring of radius
    // 0.32 s. Each cairo_move_to starts a separate subpath, so one stroke after the loop draws
    // them all.
    for (int i = 0; i < 4; ++i) {
        double a = i * kPi / 2;
        cairo_move_to(cr, cx + std::cos(a) * s * 0.36, cy + std::sin(a) * s * 0.36);
        cairo_line_to(cr, cx + std::cos(a) * s * 0.48, cy + std::sin(a) * s * 0.48);
    }
    stroke(cr, c, s * 0.07);
    kit::ellipse(cr, cx, cy, s * 0.06, s * 0.06);
    fill(cr, hex(0xE8412C));
}

void doubleGlyph(cairo_t* cr, double cx, double cy, double s, Rgb) {
    lettering::Style st = lettering::styleByName("gold");
    lettering::draw(cr, "x2", cx - s * 0.5, cy - s * 0.4, s, s * 0.8, st);
}

void friendGlyph(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    // Two chat bubbles.
    kit::ellipse(cr, cx - s * 0.1, cy - s * 0.06, s * 0.3, s * 0.24);
    fill(cr, c);
    cairo_move_to(cr, cx - s * 0.3, cy + s * 0.1);
    cairo_line_to(cr, cx - s * 0.36, cy + s * 0.26);
    cairo_line_to(cr, cx - s * 0.16, cy + s * 0.14);
    fill(cr, c);
    // The second bubble overlaps the first, and the green outline keeps the two apart. The ellipse
    // is built again for it because fill has emptied the path.
    kit::ellipse(cr, cx + s * 0.18, cy + s * 0.14, s * 0.24, s * 0.19);
    fill(cr, lighten(c, 0.0));
    kit::ellipse(cr, cx + s * 0.18, cy + s * 0.14, s * 0.24, s * 0.19);
    stroke(cr, hex(0x1E9E4A), s * 0.04);
    for (int i = -1; i <= 1; i += 2) {
        kit::ellipse(cr, cx - s * 0.1 + i * s * 0.1, cy - s * 0.08, s * 0.035, s * 0.035);
        fill(cr, hex(0x1E9E4A));
    }
}

void circleGlyph(cairo_t* cr, double cx, double cy, double s, Rgb c) {
    // A camera-aperture ring: the timeline.
    for (int i = 0; i < 6; ++i) {
        // Six segments start 60 degrees apart. Even ones are yellow and odd ones take c, three of
        // each.
        double a = i * kPi / 3;
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, s * 0.3, a, a + kPi / 3 - 0.18);
        stroke(cr, i % 2 ? c : hex(0xFFE45C), s * 0.14);
    }
    kit::ellipse(cr, cx, cy, s * 0.1, s * 0.1);
    fill(cr, c);
}

} // namespace

// Names match exactly and with case. A new glyph needs its own branch here, as its function is
// private to this namespace.
void draw(cairo_t* cr, const std::string& name, double cx, double cy, double s, Rgb c) {
    cairo_save(cr);
    // cairo_save does not cover the path, so a path the caller left pending would join the first
    // shape. It is discarded here, even when no name matches.
    cairo_new_path(cr);
    if (name == "music") note(cr, cx, cy, s, c);
    else if (name == "sound") speaker(cr, cx, cy, s, c);
    else if (name == "tips") bulb(cr, cx, cy, s, c);
    else if (name == "paw") paw(cr, cx, cy, s, c);
    else if (name == "calendar") calendar(cr, cx, cy, s, c);
    else if (name == "thumb") thumb(cr, cx, cy, s, c);
    else if (name == "coins") coins(cr, cx, cy, s, c);
    else if (name == "gift") gift(cr, cx, cy, s, c);
    else if (name == "trophy") trophy(cr, cx, cy, s, c);
    else if (name == "gear") gearGlyph(cr, cx, cy, s, c);
    else if (name == "share") share(cr, cx, cy, s, c);
    else if (name == "pause") pauseGlyph(cr, cx, cy, s, c);
    else if (name == "back") back(cr, cx, cy, s, c);
    else if (name == "swap") swap(cr, cx, cy, s, c);
    else if (name == "lightning") lightning(cr, cx, cy, s, c);
    else if (name == "aim") aim(cr, cx, cy, s, c);
    else if (name == "double") doubleGlyph(cr, cx, cy, s, c);
    else if (name == "friend") friendGlyph(cr, cx, cy, s, c);
    else if (name == "circle") circleGlyph(cr, cx, cy, s, c);
    cairo_restore(cr);
}

} // namespace assetgen::glyphs
