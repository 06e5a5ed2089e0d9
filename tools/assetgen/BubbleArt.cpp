// Board pieces: plain colours with their symbols and every special kind.
// They carry no highlight of their own: "bubble_top.png" is laid over every piece.

#include <cmath>

#include "DrawKit.h"
#include "Lettering.h"
#include "Painters.h"
#include "Symbols.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Centre and radius of the round piece, in pixels of its picture.
struct Cell {
    double cx, cy, r;
};

// A 64 by 64 picture gives centre 32, 32 and radius 30. The 2 pixels left over at the edge take up
// strokes that reach past the radius, such as the outer ring of iceFrame.
Cell cellOf(const Paint& p) { return Cell{p.w / 2.0, p.h / 2.0, std::fmin(p.w, p.h) / 2.0 - 2.0}; }

void base(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    // Faint glass: invisible under colour bubbles, the body of the colourless one.
    cairo_pattern_t* g = cairo_pattern_create_radial(c.cx - c.r * 0.3, c.cy - c.r * 0.3, c.r * 0.1, c.cx, c.cy, c.r);
    // The opacity climbs from 0.12 near the middle to 0.55 at the rim, so the body reads as a
    // hollow shell. The focus is shifted up and left, which puts the lightest spot there.
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 0.75, 0.75, 0.9, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.75, 0.95, 0.55);
    kit::ellipse(cr, c.cx, c.cy, c.r, c.r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up only the one from the
    // create call. Leaving it out would leak a pattern for each picture.
    cairo_pattern_destroy(g);
    // The radius is drawn in by half the line width, 0.8 of 1.6, so the outer edge of the rim
    // falls exactly on the cell's radius.
    kit::ellipse(cr, c.cx, c.cy, c.r - 0.8, c.r - 0.8);
    kit::setColour(cr, hex(0x5A8DB8), 0.7);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

void gloss(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    kit::highlight(cr, c.cx, c.cy, c.r, 1.0);
    // A thin bright arc on the lower right edge: reflected light on wet glass.
    cairo_new_path(cr);
    // Cairo's y axis points down, so angles from 27 to about 76 degrees lie at the lower right.
    // The cleared path before it keeps the arc from being joined by a line to an earlier point.
    cairo_arc(cr, c.cx, c.cy, c.r * 0.82, 0.15 * kPi, 0.42 * kPi);
    kit::setColour(cr, pal::white, 0.35);
    cairo_set_line_width(cr, c.r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void plain(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    int colour = int(p.num(0, 1));
    kit::sphere(cr, c.cx, c.cy, c.r, bubbleColour(colour));
    // Drawn after the sphere, which would otherwise cover the symbol.
    symbols::draw(cr, colour, c.cx, c.cy, c.r * 1.05);
}

void bomb(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    // The ball is smaller than the cell and set lower to leave room for the fuse. With a cell
    // radius of 30 it has radius 25.8 and sits 3 lower, so its bottom reaches 28.8 and stays in
    // the cell.
    double r = c.r * 0.86;
    double cy = c.cy + c.r * 0.1;
    kit::sphere(cr, c.cx, cy, r, hex(0x2A2D34));
    // Fuse cap and a lit fuse curling up to the right.
    kit::roundedRect(cr, c.cx + r * 0.35, cy - r * 1.02, r * 0.42, r * 0.3, 3);
    kit::setColour(cr, hex(0x6C717C));
    cairo_fill(cr);
    cairo_move_to(cr, c.cx + r * 0.56, cy - r * 1.0);
    cairo_curve_to(cr, c.cx + r * 0.6, cy - r * 1.3, c.cx + r * 0.95, cy - r * 1.2, c.cx + r * 0.95, cy - r * 1.05);
    kit::setColour(cr, hex(0xC8A26A));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The spark's centre is the end point of the fuse curve; move both together.
    kit::star(cr, c.cx + r * 0.95, cy - r * 1.05, 7, 3, 6);
    kit::setColour(cr, hex(0xFFE066));
    cairo_fill(cr);
    kit::ellipse(cr, c.cx + r * 0.95, cy - r * 1.05, 2.5, 2.5);
    kit::setColour(cr, pal::white);
    cairo_fill(cr);
    // A red band says "danger" even in grey scale (white edging).
    cairo_save(cr);
    // The clip cuts the ends of the straight band to the curve of the ball. It stays in force
    // until the restore, so the save and restore must enclose it.
    kit::ellipse(cr, c.cx, cy, r, r);
    cairo_clip(cr);
    cairo_rectangle(cr, c.cx - r, cy + r * 0.05, 2 * r, r * 0.26);
    kit::setColour(cr, hex(0xE8412C));
    cairo_fill(cr);
    cairo_restore(cr);
}

void thunder(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    // Runs between 0 and 1 and makes one full wave as the phase goes from 0 to 1, so the animation
    // joins up with its start. Phase 0 gives 0.5 and phase 0.25 gives 1, which mixes in 40 percent
    // of the lighter blue.
    double pulse = 0.5 + 0.5 * std::sin(p.phase() * 2 * kPi);
    kit::sphere(cr, c.cx, c.cy, c.r, mix(pal::electric, hex(0x6FD3FF), 0.4 * pulse));
    // Sparks orbit the bolt from frame to frame.
    for (int i = 0; i < 3; ++i) {
        // The sparks stand 120 degrees apart and make one whole turn over the phase. The same
        // angle turns each star, so it spins as it travels.
        double a = p.phase() * 2 * kPi + i * 2 * kPi / 3;
        double x = c.cx + std::cos(a) * c.r * 0.68, y = c.cy + std::sin(a) * c.r * 0.68;
        kit::star(cr, x, y, 4.5, 1.5, 4, a);
        kit::setColour(cr, pal::white, 0.9);
        cairo_fill(cr);
    }
    // A half-transparent dark copy, shifted by 1 and 2 pixels, goes down first as the shadow of
    // the bright bolt.
    kit::bolt(cr, c.cx + 1, c.cy + 2, c.r * 1.3);
    kit::setColour(cr, hex(0x0B4F8C), 0.5);
    cairo_fill(cr);
    kit::bolt(cr, c.cx, c.cy, c.r * 1.3);
    kit::setColour(cr, hex(0xFFF27A));
    cairo_fill_preserve(cr);
    kit::outline(cr, pal::white, 1.6);
    // Ends with an empty path, so no part of the bolt is carried into whatever is drawn next.
    cairo_new_path(cr);
}

void magnet(cairo_t* cr, const Paint& p, Rng& rng) {
    Cell c = cellOf(p);
    kit::sphere(cr, c.cx, c.cy, c.r, hex(0x8E8A86));
    // Stone speckles.
    Rng speck(7);
    // The speckles come from a generator with a fixed seed and not from the one passed in, so they
    // stay in the same places in every frame instead of flickering.
    for (int i = 0; i < 14; ++i) {
        double a = speck.range(0, 2 * kPi), d = speck.range(0.2, 0.85) * c.r;
        kit::ellipse(cr, c.cx + std::cos(a) * d, c.cy + std::sin(a) * d, speck.range(1, 2.6), speck.range(1, 2));
        kit::setColour(cr, hex(0x5E5A56), 0.55);
        cairo_fill(cr);
    }
    (void)rng;
    // Horseshoe: red bow with silver tips, opening downwards.
    double rr = c.r * 0.46;
    cairo_new_path(cr);
    // From pi to 2 pi the arc passes over the top, because y points down. It ends at the right,
    // where the next line carries on into the right leg; the left leg is a separate piece of the
    // same path.
    cairo_arc(cr, c.cx, c.cy - rr * 0.1, rr, kPi, 2 * kPi);
    cairo_line_to(cr, c.cx + rr, c.cy + rr * 0.7);
    cairo_move_to(cr, c.cx - rr, c.cy - rr * 0.1);
    cairo_line_to(cr, c.cx - rr, c.cy + rr * 0.7);
    kit::setColour(cr, hex(0x7A1F1A));
    // The same path is stroked twice, dark and then red and narrower. The difference, 0.62 - 0.46
    // = 0.16 of rr, leaves a dark edge of 0.08 on each side. The first stroke must preserve the
    // path for the second.
    cairo_set_line_width(cr, rr * 0.62);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_stroke_preserve(cr);
    kit::setColour(cr, hex(0xE8412C));
    cairo_set_line_width(cr, rr * 0.46);
    cairo_stroke(cr);
    for (int s = -1; s <= 1; s += 2) {
        // As wide as the red stroke and centred on each leg. The tips run on to 0.87 of rr, past
        // the legs' end at 0.7, so they cover the cut ends.
        cairo_rectangle(cr, c.cx + s * rr - rr * 0.23, c.cy + rr * 0.45, rr * 0.46, rr * 0.42);
        kit::setColour(cr, hex(0xE6EAF0));
        cairo_fill(cr);
    }
    // Only odd frames have the pull marks, so they blink as the frames alternate. Each tip gets
    // three dashes, one straight down and one about 29 degrees to either side.
    if (p.index % 2 == 1) {
        for (int s = -1; s <= 1; s += 2) {
            for (int k = 0; k < 3; ++k) {
                double a = kPi / 2 + (k - 1) * 0.5;
                double x0 = c.cx + s * rr, y0 = c.cy + rr * 1.0;
                cairo_move_to(cr, x0 + std::cos(a) * 4, y0 + std::sin(a) * 4);
                cairo_line_to(cr, x0 + std::cos(a) * 9, y0 + std::sin(a) * 9);
            }
        }
        kit::setColour(cr, hex(0xFFF27A));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void universal(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    const Rgb hues[] = {pal::bubbleRed, pal::orange, pal::yellow, pal::green, pal::electric, pal::purple, pal::pink};
    // Must equal the number of hues, since each wedge reads its own entry.
    const int n = 7;
    // Swirled wedges: each wedge bends as it reaches the rim.
    for (int i = 0; i < n; ++i) {
        double a0 = i * 2 * kPi / n, a1 = (i + 1) * 2 * kPi / n;
        cairo_move_to(cr, c.cx, c.cy);
        // The edge leaves the centre at angle a0 and has turned by 0.9 radians, about 52 degrees,
        // when it reaches the rim. Ten straight steps stand in for the curve.
        for (int k = 0; k <= 10; ++k) {
            double t = k / 10.0, a = a0 + t * 0.9;
            cairo_line_to(cr, c.cx + std::cos(a) * c.r * t, c.cy + std::sin(a) * c.r * t);
        }
        // Starts where the first edge ended and runs to the end of the next wedge's edge, which
        // the following loop traces back to the centre. Neighbouring wedges therefore share one
        // curve and the disc has no gaps.
        cairo_arc(cr, c.cx, c.cy, c.r, a0 + 0.9, a1 + 0.9);
        for (int k = 10; k >= 0; --k) {
            double t = k / 10.0, a = a1 + t * 0.9;
            cairo_line_to(cr, c.cx + std::cos(a) * c.r * t, c.cy + std::sin(a) * c.r * t);
        }
        cairo_close_path(cr);
        kit::setColour(cr, hues[i]);
        cairo_fill(cr);
    }
    // White light in the middle fading to a slight shade at the rim, laid over all wedges at once
    // to make the flat disc look round.
    cairo_pattern_t* g = cairo_pattern_create_radial(c.cx, c.cy, 0, c.cx, c.cy, c.r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(g, 0.35, 1, 1, 1, 0.2);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.18);
    kit::ellipse(cr, c.cx, c.cy, c.r, c.r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    kit::star(cr, c.cx, c.cy, c.r * 0.34, c.r * 0.14, 4);
    kit::setColour(cr, pal::white);
    cairo_fill(cr);
    kit::ellipse(cr, c.cx, c.cy, c.r - 1, c.r - 1);
    kit::setColour(cr, hex(0x5B3A8C), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void clock(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    // Any argument other than a plus sign gives the red clock with the minus.
    bool add = p.arg(0) == "+";
    Rgb body = add ? hex(0x2FBF71) : hex(0xE8532C);
    kit::sphere(cr, c.cx, c.cy, c.r, body);
    double fr = c.r * 0.6;
    kit::ellipse(cr, c.cx, c.cy, fr, fr);
    kit::setColour(cr, hex(0xFFFDF5));
    cairo_fill_preserve(cr);
    kit::outline(cr, darken(body, 0.4), 2.5);
    cairo_new_path(cr);
    // Steps of 3 out of 12 give four marks, at 0, 90, 180 and 270 degrees.
    for (int i = 0; i < 12; i += 3) {
        double a = i * kPi / 6;
        cairo_move_to(cr, c.cx + std::cos(a) * fr * 0.72, c.cy + std::sin(a) * fr * 0.72);
        cairo_line_to(cr, c.cx + std::cos(a) * fr * 0.88, c.cy + std::sin(a) * fr * 0.88);
    }
    kit::setColour(cr, hex(0x555555));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The minute hand ticks round with the frames.
    double a = -kPi / 2 + p.phase() * 2 * kPi;
    // At phase 0 the minute hand points straight up, and a growing angle turns it clockwise
    // because y points down. The hour hand keeps pointing right in every frame.
    cairo_move_to(cr, c.cx, c.cy);
    cairo_line_to(cr, c.cx + std::cos(a) * fr * 0.7, c.cy + std::sin(a) * fr * 0.7);
    cairo_move_to(cr, c.cx, c.cy);
    cairo_line_to(cr, c.cx + fr * 0.38, c.cy);
    kit::setColour(cr, hex(0x333333));
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The sign sits on a badge at the upper right, large enough to read at phone size.
    double bx = c.cx + c.r * 0.55, by = c.cy - c.r * 0.55, br = c.r * 0.36;
    // With a cell radius of 30 the badge's centre is 16.5 to the right and above, and its radius
    // is 10.8. Its edge reaches 27.3 along each axis, so it overhangs the round body but stays in
    // the picture.
    kit::ellipse(cr, bx, by, br, br);
    kit::setColour(cr, pal::white);
    cairo_fill_preserve(cr);
    kit::outline(cr, darken(body, 0.35), 2);
    cairo_new_path(cr);
    cairo_rectangle(cr, bx - br * 0.6, by - br * 0.16, br * 1.2, br * 0.32);
    // The plus is the minus bar with the same bar set upright across it. Both are in one path and
    // filled together.
    if (add) cairo_rectangle(cr, bx - br * 0.16, by - br * 0.6, br * 0.32, br * 1.2);
    kit::setColour(cr, darken(body, 0.15));
    cairo_fill(cr);
}

void balloon(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    // For a cell radius of 30 the body is 23.4 by 27 and is raised by 1.8. The knot below then
    // ends 29.2 under the centre, still inside the cell.
    double rx = c.r * 0.78, ry = c.r * 0.9;
    double cy = c.cy - c.r * 0.06;
    kit::ellipse(cr, c.cx, cy, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(c.cx - rx * 0.35, cy - ry * 0.4, 2, c.cx, cy, ry);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.55, 0.55);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.9, 0.16, 0.18);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.62, 0.05, 0.08);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The knot is a small triangle whose tip reaches 2 pixels into the body, so no gap shows
    // between them.
    cairo_move_to(cr, c.cx - 5, cy + ry + 4);
    cairo_line_to(cr, c.cx + 5, cy + ry + 4);
    cairo_line_to(cr, c.cx, cy + ry - 2);
    cairo_close_path(cr);
    kit::setColour(cr, hex(0xA3121A));
    cairo_fill(cr);
    kit::ellipse(cr, c.cx - rx * 0.38, cy - ry * 0.45, rx * 0.18, ry * 0.25);
    kit::setColour(cr, pal::white, 0.7);
    cairo_fill(cr);
}

void balloonString(cairo_t* cr, const Paint& p, Rng&) {
    // Swings up to 0.3 of the width to either side and is back at zero after a full phase, so the
    // loop has no jump.
    double sway = std::sin(p.phase() * 2 * kPi) * p.w * 0.3;
    cairo_move_to(cr, p.w / 2.0, 0);
    // The top end stays at the middle while the two control points move to opposite sides, which
    // bends the string into an S. It stops 2 pixels above the bottom edge to leave room for the
    // round cap.
    cairo_curve_to(cr, p.w / 2.0 + sway, p.h * 0.33, p.w / 2.0 - sway, p.h * 0.66, p.w / 2.0 + sway * 0.5, p.h - 2);
    kit::setColour(cr, hex(0x7A5A44));
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void countMinus(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    kit::sphere(cr, c.cx, c.cy, c.r, pal::orange);
    // A copy of the named style, so the changed rim colour applies to this picture only.
    lettering::Style s = lettering::styleByName("title");
    s.rim = hex(0x8A3A00);
    // The box is centred on the ball: it starts 0.8 and 0.62 of the radius before the centre and
    // is twice that in width and height.
    lettering::draw(cr, "-5", c.cx - c.r * 0.8, c.cy - c.r * 0.62, c.r * 1.6, c.r * 1.24, s);
}

void machine(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    // Each frame turns the wheel by 0.2 radians, about 11 degrees. The shadow, the body and the
    // outline below must share this value and the tooth count, or their teeth would not line up.
    double turn = p.index * 0.2;
    kit::gear(cr, c.cx, c.cy + 1.5, c.r, c.r * 0.8, 9, turn);
    kit::setColour(cr, hex(0x3F4852));
    cairo_fill(cr);
    // The gear's shape is built anew for the body and again for the outline, so neither depends on
    // what path the call before it leaves behind.
    kit::gear(cr, c.cx, c.cy, c.r, c.r * 0.8, 9, turn);
    kit::fillVertical(cr, hex(0xD6DEE6), hex(0x7C8A98), c.cy - c.r, c.cy + c.r);
    kit::gear(cr, c.cx, c.cy, c.r, c.r * 0.8, 9, turn);
    kit::outline(cr, hex(0x46525E), 1.6);
    cairo_new_path(cr);
    kit::ellipse(cr, c.cx, c.cy, c.r * 0.66, c.r * 0.66);
    kit::fillVertical(cr, hex(0x9AA8B6), hex(0x5D6B79), c.cy - c.r, c.cy + c.r);
    // Dark socket where the spinning core sits.
    kit::ellipse(cr, c.cx, c.cy, c.r * 0.5, c.r * 0.5);
    kit::setColour(cr, hex(0x252B33));
    cairo_fill(cr);
    // Four rivets on the diagonals. At 0.58 of the radius they sit midway on the ring between the
    // socket's edge at 0.5 and the plate's edge at 0.66.
    for (int i = 0; i < 4; ++i) {
        double a = kPi / 4 + i * kPi / 2;
        kit::ellipse(cr, c.cx + std::cos(a) * c.r * 0.58, c.cy + std::sin(a) * c.r * 0.58, 2.2, 2.2);
        kit::setColour(cr, hex(0xE8EEF4));
        cairo_fill(cr);
    }
}

void lifeBarBg(cairo_t* cr, const Paint& p, Rng&) {
    // A corner radius of half the height turns both ends into half circles; lifeBar uses the same
    // rule so that their ends match in form.
    kit::roundedRect(cr, 0.5, 0.5, p.w - 1, p.h - 1, p.h / 2.0);
    kit::setColour(cr, hex(0x2A2226));
    cairo_fill_preserve(cr);
    kit::outline(cr, pal::white, 1.5);
}

void lifeBar(cairo_t* cr, const Paint& p, Rng&) {
    kit::roundedRect(cr, 0, 0, p.w, p.h, p.h / 2.0);
    kit::fillVertical(cr, hex(0xFF6B5E), hex(0xD61F1F), 0, p.h);
    // A narrow shine near the top edge, inset by 3 pixels at each end. Its corner radius is again
    // half of its height.
    kit::roundedRect(cr, 3, 1.5, p.w - 6, p.h * 0.3, p.h * 0.15);
    kit::setColour(cr, pal::white, 0.5);
    cairo_fill(cr);
}

void iceFrame(cairo_t* cr, const Paint& p, Rng& rng) {
    Cell c = cellOf(p);
    // A ring of ice blocks over the colour; the middle stays clear so the symbol reads.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Two circles in one path under the even-odd rule fill only the ring between them. The winding
    // rule is put back afterwards so that later shapes are filled in the usual way.
    kit::ellipse(cr, c.cx, c.cy, c.r + 1, c.r + 1);
    kit::ellipse(cr, c.cx, c.cy, c.r * 0.62, c.r * 0.62);
    kit::setColour(cr, hex(0xD8F4FF), 0.72);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4 + 0.2;
        double x = c.cx + std::cos(a) * c.r * 0.81, y = c.cy + std::sin(a) * c.r * 0.81;
        // Each block is drawn around its own origin, moved to the middle of the ring and turned to
        // face outwards. Without the save and restore the moves and turns would add up from block
        // to block.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        kit::roundedRect(cr, -6, -7, 12, 14, 2.5);
        kit::setColour(cr, pal::white, 0.6);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Three cracks at random angles, each running from the ring's inner edge to near its rim with
    // a kink on the way. They are gathered in one path and stroked together after the loop.
    for (int i = 0; i < 3; ++i) {
        double a = rng.range(0, 2 * kPi);
        cairo_move_to(cr, c.cx + std::cos(a) * c.r * 0.64, c.cy + std::sin(a) * c.r * 0.64);
        cairo_line_to(cr, c.cx + std::cos(a + 0.15) * c.r * 0.82, c.cy + std::sin(a + 0.15) * c.r * 0.82);
        cairo_line_to(cr, c.cx + std::cos(a + 0.05) * c.r * 0.98, c.cy + std::sin(a + 0.05) * c.r * 0.98);
    }
    kit::setColour(cr, hex(0x7FC8E8), 0.9);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The widest part of the piece: the line's outer edge is 0.5 + 1.1 = 1.6 past the radius,
    // within the 2 pixels that cellOf keeps free.
    kit::ellipse(cr, c.cx, c.cy, c.r + 0.5, c.r + 0.5);
    kit::setColour(cr, hex(0x6EC3EA));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    kit::ellipse(cr, c.cx - c.r * 0.55, c.cy - c.r * 0.55, 3.5, 2);
    kit::setColour(cr, pal::white, 0.95);
    cairo_fill(cr);
}

void paint(cairo_t* cr, const Paint& p, Rng& rng) {
    Cell c = cellOf(p);
    int colour = int(p.num(0, 1));
    Rgb col = bubbleColour(colour);
    kit::sphere(cr, c.cx, c.cy, c.r, hex(0xFBF6EC));
    cairo_save(cr);
    // A droplet may be centred at 0.9 of the radius and be 4.5 wide, which for a radius of 30
    // reaches 31.5. The clip at 28.5 cuts it off at the ball's edge.
    kit::ellipse(cr, c.cx, c.cy, c.r - 1.5, c.r - 1.5);
    cairo_clip(cr);
    // Splat: a lumpy blob with droplets flung out.
    cairo_new_sub_path(cr);
    const int lobes = 9;
    // Four points for each of the nine lobes catch every peak and every dip. The last step, 36,
    // falls on the starting point again and closes the outline.
    for (int i = 0; i <= lobes * 4; ++i) {
        double a = i * 2 * kPi / (lobes * 4);
        // The second, slower wave makes the lobes uneven. The two together keep the edge between
        // 0.39 and 0.71 of the radius.
        double rr = c.r * (0.55 + 0.12 * std::sin(a * lobes) + 0.04 * std::sin(a * 3 + 1));
        double x = c.cx + std::cos(a) * rr, y = c.cy + std::sin(a) * rr;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    kit::setColour(cr, col);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        // Droplets are centred from 0.7 of the radius outwards, so they lie at or beyond the tips
        // of the splat and look flung off.
        double a = rng.range(0, 2 * kPi), d = rng.range(0.7, 0.9) * c.r;
        kit::ellipse(cr, c.cx + std::cos(a) * d, c.cy + std::sin(a) * d, rng.range(2, 4.5), rng.range(2, 4.5));
        kit::setColour(cr, col);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Drawn after the restore, so the clip no longer applies and the symbol lies on top of the
    // splat.
    symbols::draw(cr, colour, c.cx, c.cy, c.r * 0.72);
    kit::ellipse(cr, c.cx, c.cy, c.r - 1, c.r - 1);
    kit::setColour(cr, darken(col, 0.35), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void splitHalo(cairo_t* cr, const Paint& p, Rng&) {
    double cx = p.w / 2.0, cy = p.h / 2.0;
    Rgb col = bubbleColour(int(p.num(0, 1)));
    // Halo 0 is a ring of beads, halo 1 three sweeping arcs: turning at different speeds.
    double r = p.w / 2.0 - 5;
    // Any index other than 0 gets the arcs.
    if (p.index == 0) {
        for (int i = 0; i < 12; ++i) {
            double a = i * kPi / 6;
            // The beads are 30 degrees apart. Their centres lie one bead radius inside r, so their
            // outer edges touch the circle that the arcs of the other halo follow.
            kit::ellipse(cr, cx + std::cos(a) * (r - 4), cy + std::sin(a) * (r - 4), 4, 4);
            kit::setColour(cr, lighten(col, 0.3));
            cairo_fill_preserve(cr);
            kit::outline(cr, darken(col, 0.3), 1.2);
            cairo_new_path(cr);
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            double a = i * 2 * kPi / 3;
            cairo_new_path(cr);
            // Each arc covers 1.4 of the 2.09 radians in its third of the circle, which leaves a
            // clear gap before the next one even with round caps.
            cairo_arc(cr, cx, cy, r, a, a + 1.4);
            kit::setColour(cr, darken(col, 0.25), 0.9);
            cairo_set_line_width(cr, 6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // cairo_stroke empties the path, so the arc is set again for the lighter, narrower
            // stroke. With widths of 6 and 3 a dark edge of 1.5 remains on each side.
            cairo_arc(cr, cx, cy, r, a, a + 1.4);
            kit::setColour(cr, lighten(col, 0.45));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

void crate(cairo_t* cr, const Paint& p, Rng& rng) {
    Cell c = cellOf(p);
    // For a cell radius of 30 the crate is 51.6 wide. Its corners lie outside the round cell but
    // well inside the square picture.
    double s = c.r * 1.72;
    double x = c.cx - s / 2, y = c.cy - s / 2;
    kit::wood(cr, x, y, s, s, 5, rng);
    kit::roundedRect(cr, x + 5, y + 5, s - 10, s - 10, 3);
    kit::setColour(cr, darken(pal::wood, 0.45));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // The two crossed boards are drawn twice, 7 wide in the dark colour and then 4 wide in the
    // light one, which leaves an edge of 1.5 on both sides.
    cairo_move_to(cr, x + 8, y + 8);
    cairo_line_to(cr, x + s - 8, y + s - 8);
    cairo_move_to(cr, x + s - 8, y + 8);
    cairo_line_to(cr, x + 8, y + s - 8);
    kit::setColour(cr, darken(pal::wood, 0.35));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 8, y + 8);
    cairo_line_to(cr, x + s - 8, y + s - 8);
    cairo_move_to(cr, x + s - 8, y + 8);
    cairo_line_to(cr, x + 8, y + s - 8);
    kit::setColour(cr, pal::woodGrain);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // The remainder picks left or right and the quotient top or bottom: 0 is the top left
        // nail, 1 the top right, 2 the bottom left and 3 the bottom right.
        double nx = (i % 2) ? x + s - 6 : x + 6, ny = (i / 2) ? y + s - 6 : y + 6;
        kit::ellipse(cr, nx, ny, 2, 2);
        kit::setColour(cr, hex(0xD0D4D8));
        cairo_fill(cr);
    }
}

void apple(cairo_t* cr, const Paint& p, Rng&) {
    Cell c = cellOf(p);
    // Smaller than the cell and set a little low, to make room for the stem and the leaf above.
    double r = c.r * 0.78, cy = c.cy + c.r * 0.1;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, c.cx, cy - r * 0.62);
    // Four curves go round the fruit from the dip at the top: down the right side to the notch
    // below, then up the left side with mirrored numbers. Change a number on one side and its
    // partner must follow.
    cairo_curve_to(cr, c.cx + r * 0.5, cy - r * 1.05, c.cx + r * 1.15, cy - r * 0.6, c.cx + r * 1.0, cy + r * 0.1);
    cairo_curve_to(cr, c.cx + r * 0.9, cy + r * 0.75, c.cx + r * 0.45, cy + r * 1.05, c.cx, cy + r * 0.88);
    cairo_curve_to(cr, c.cx - r * 0.45, cy + r * 1.05, c.cx - r * 0.9, cy + r * 0.75, c.cx - r * 1.0, cy + r * 0.1);
    cairo_curve_to(cr, c.cx - r * 1.15, cy - r * 0.6, c.cx - r * 0.5, cy - r * 1.05, c.cx, cy - r * 0.62);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(c.cx - r * 0.4, cy - r * 0.3, 2, c.cx, cy, r * 1.1);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.5, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.55, 0.88, 0.12, 0.12);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.04, 0.06);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    kit::outline(cr, hex(0x7A0A0E), 1.6);
    cairo_new_path(cr);
    // The stem starts slightly below the dip at 0.62, inside the fruit, so that it looks rooted
    // there.
    cairo_move_to(cr, c.cx, cy - r * 0.6);
    cairo_curve_to(cr, c.cx, cy - r * 0.9, c.cx + 2, cy - r * 1.1, c.cx + 4, cy - r * 1.2);
    kit::setColour(cr, hex(0x6B3E1E));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    kit::leaf(cr, c.cx + 3, cy - r * 1.0, r * 0.7, r * 0.26, -0.5, pal::foliage);
    kit::ellipse(cr, c.cx - r * 0.45, cy - r * 0.2, r * 0.14, r * 0.24);
    kit::setColour(cr, pal::white, 0.65);
    cairo_fill(cr);
}

} // namespace

// The painters are private to this source, so a piece can be drawn elsewhere only through the name
// given here. Some names differ from the function: "bubble" is drawn by plain, and "count_bubble"
// by countMinus. A new painter has to be added to this list as well.
void addBubbleArt(Painters& p) {
    p.add("bubble_base", base);
    p.add("bubble_gloss", gloss);
    p.add("bubble", plain);
    p.add("bomb_bubble", bomb);
    p.add("thunder_bubble", thunder);
    p.add("magnet_bubble", magnet);
    p.add("universal_bubble", universal);
    p.add("clock_bubble", clock);
    p.add("balloon_bubble", balloon);
    p.add("balloon_string", balloonString);
    p.add("count_bubble", countMinus);
    p.add("machine_bubble", machine);
    p.add("life_bar_bg", lifeBarBg);
    p.add("life_bar", lifeBar);
    p.add("ice_frame", iceFrame);
    p.add("paint_bubble", paint);
    p.add("split_halo", splitHalo);
    p.add("crate", crate);
    p.add("apple", apple);
}

} // namespace assetgen
