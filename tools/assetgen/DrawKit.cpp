/*
 * Provides the cairo shapes and finished ornaments that painters build on. Plain shapes such as
 * roundedRect, star and cloud only add to the current path, and the caller fills or strokes it;
 * finished pieces such as button, panel and coin paint themselves in layers from back to front.
 * Because a cairo fill or stroke uses up the path, those pieces add the same shape again for each
 * layer. The context is shared state: colours, line widths, caps and joins can stay changed after
 * a call, and a path left over from earlier is painted along with the next shape.
 */
#include "DrawKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen::kit {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

void setColour(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is held between 0 and half the shorter side, so corners can't overlap: a 40 by 10
    // box asked for 8 gets 5.
    r = std::fmax(0.0, std::fmin(r, std::fmin(w, h) / 2));
    // Starting a new subpath stops cairo_arc from drawing a line from the previous point to the
    // first corner. The arcs then go clockwise, and cairo joins each to the next with the straight
    // sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Scaling by zero would put the cairo context into an error state that blocks later drawing.
    // Nothing is added to the path in this case, so the caller's next fill or stroke has no
    // ellipse to paint.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // Restoring resets the scale but leaves the path in place. A later stroke therefore has an
    // even width even when rx and ry differ.
    cairo_restore(cr);
}

// Places points * 2 corners at equal angles, alternating between rOut and rIn and starting
// straight up. Five points give ten corners 36 degrees apart; turn, in radians, rotates the whole
// star.
void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double a = -kPi / 2 + turn + i * kPi / points;
        double r = (i % 2 == 0) ? rOut : rIn;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Traces from the bottom tip up the left side to the notch and back down the mirrored right side.
// With s = 100, h is 92, the tip lies 46 below cy and the notch 27.6 above it. A change to one
// side needs the same change, mirrored, on the other.
void heart(cairo_t* cr, double cx, double cy, double s) {
    double h = s * 0.92;
    double top = cy - h * 0.42;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + h * 0.5);
    cairo_curve_to(cr, cx - s * 0.1, cy + h * 0.38, cx - s * 0.5, cy + h * 0.12, cx - s * 0.5, top + h * 0.22);
    cairo_curve_to(cr, cx - s * 0.5, top - h * 0.08, cx - s * 0.08, top - h * 0.12, cx, top + h * 0.12);
    cairo_curve_to(cr, cx + s * 0.08, top - h * 0.12, cx + s * 0.5, top - h * 0.08, cx + s * 0.5, top + h * 0.22);
    cairo_curve_to(cr, cx + s * 0.5, cy + h * 0.12, cx + s * 0.1, cy + h * 0.38, cx, cy + h * 0.5);
    cairo_close_path(cr);
}

void diamond(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    // The widest points lie 12% of the height above the centre, giving a short crown and a long
    // lower part.
    cairo_line_to(cr, cx + w / 2, cy - h * 0.12);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_line_to(cr, cx - w / 2, cy - h * 0.12);
    cairo_close_path(cr);
}

void triangle(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - s * 0.55);
    cairo_line_to(cr, cx + s * 0.55, cy + s * 0.42);
    cairo_line_to(cr, cx - s * 0.55, cy + s * 0.42);
    cairo_close_path(cr);
}

void bolt(cairo_t* cr, double cx, double cy, double s) {
    // Offsets are fractions of s from the centre. They run from -0.5 to 0.5 vertically, so the
    // bolt is exactly s tall.
    const double pts[][2] = {{0.12, -0.5}, {-0.3, 0.06}, {-0.02, 0.06}, {-0.14, 0.5},
                             {0.32, -0.1}, {0.04, -0.1}, {0.2, -0.5}};
    cairo_new_sub_path(cr);
    // The bound is the number of rows in pts and must change along with the table.
    for (int i = 0; i < 7; ++i) {
        double x = cx + pts[i][0] * s, y = cy + pts[i][1] * s;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// Adds overlapping subpaths, all running the same way, so cairo's default winding rule fills them
// as one silhouette. A stroke would show the seams between the puffs. The tallest puff touches y
// (0.72 - 0.36 - 0.36 = 0) and the lowest ones end at 0.8 h.
void cloud(cairo_t* cr, double x, double y, double w, double h) {
    // Puffs along a flat bottom: the silhouette every cloud of the game shares.
    double base = y + h * 0.72;
    roundedRect(cr, x + w * 0.08, base - h * 0.28, w * 0.84, h * 0.28 + h * 0.02, h * 0.14);
    ellipse(cr, x + w * 0.26, base - h * 0.18, w * 0.2, h * 0.26);
    ellipse(cr, x + w * 0.47, base - h * 0.36, w * 0.24, h * 0.36);
    ellipse(cr, x + w * 0.7, base - h * 0.24, w * 0.2, h * 0.3);
    ellipse(cr, x + w * 0.86, base - h * 0.1, w * 0.12, h * 0.16);
    ellipse(cr, x + w * 0.14, base - h * 0.06, w * 0.12, h * 0.14);
}

// Fills and uses up the current path. y0 and y1 are coordinates in the current user space, not
// taken from the shape; beyond them the end colours continue.
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours can be dropped at once.
    cairo_pattern_destroy(p);
}

// Keeps the path after stroking, so the caller must either use it again or clear it with
// cairo_new_path. The round join and cap also stay set for later strokes.
void outline(cairo_t* cr, Rgb c, double width, double alpha) {
    setColour(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
}

// The gradient's range is passed apart from the box, so the colours may start or end outside it,
// for instance to let several boxes share one sweep.
void gradientBox(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom, double y0,
                 double y1, Rgb rim, double rimWidth, double rimAlpha) {
    roundedRect(cr, x, y, w, h, r);
    fillVertical(cr, top, bottom, y0, y1);
    roundedRect(cr, x, y, w, h, r);
    outline(cr, rim, rimWidth, rimAlpha);
    // outline leaves the box in the path; clearing it keeps it out of the caller's next shape.
    cairo_new_path(cr);
}

void shadow(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    // Four stacked boxes, grown by 6, 4.5, 3 and 1.5, stand in for a blur. Each has a fifth of
    // alpha, so the overlap darkens inwards: alpha 0.3 gives 0.06 per layer and about 0.22 where
    // all four meet.
    for (int i = 4; i >= 1; --i) {
        double g = i * 1.5;
        roundedRect(cr, x - g, y - g + 3, w + 2 * g, h + 2 * g, r + g);
        setColour(cr, pal::black, alpha / 5);
        cairo_fill(cr);
    }
}

void sphere(cairo_t* cr, double cx, double cy, double r, Rgb base, double alpha) {
    // The small inner circle is shifted up and left to place the light there. It has to stay
    // inside the outer circle for the gradient to cover the whole ball; its farthest point is
    // about 0.63 r from the centre.
    cairo_pattern_t* body = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.4, r * 0.1, cx, cy, r);
    Rgb light = lighten(base, 0.45), deep = darken(base, 0.28);
    cairo_pattern_add_color_stop_rgba(body, 0, light.r, light.g, light.b, alpha);
    cairo_pattern_add_color_stop_rgba(body, 0.55, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(body, 1, deep.r, deep.g, deep.b, alpha);
    ellipse(cr, cx, cy, r, r);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);
    // Light bounced in from below makes it read as a ball, not a disc.
    cairo_pattern_t* bounce = cairo_pattern_create_radial(cx, cy + r * 0.75, 0, cx, cy + r * 0.75, r * 0.6);
    Rgb b = lighten(base, 0.5);
    cairo_pattern_add_color_stop_rgba(bounce, 0, b.r, b.g, b.b, 0.45 * alpha);
    cairo_pattern_add_color_stop_rgba(bounce, 1, b.r, b.g, b.b, 0);
    // The glow's circle reaches 1.35 r below the centre, so the ball's own outline is filled with
    // it to cut off the excess. Its last stop is fully transparent, which leaves the rest of the
    // ball untouched.
    ellipse(cr, cx, cy, r, r);
    cairo_set_source(cr, bounce);
    cairo_fill(cr);
    cairo_pattern_destroy(bounce);
    ellipse(cr, cx, cy, r - 1, r - 1);
    Rgb rim = darken(base, 0.45);
    setColour(cr, rim, 0.8 * alpha);
    // The rim is 5% of the radius but at least 1.5: r = 20 gives 1.5, r = 60 gives 3.
    cairo_set_line_width(cr, std::fmax(1.5, r * 0.05));
    cairo_stroke(cr);
}

// Draws a unit circle through a shifted, tilted and squashed coordinate system, so the round
// gradient becomes a slanted oval that fades out at its edge. r must be above 0, since cairo
// rejects a zero scale, and the path should be empty, since cairo_arc would link to an existing
// point.
void highlight(cairo_t* cr, double cx, double cy, double r, double strength) {
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.36, cy - r * 0.44);
    cairo_rotate(cr, -0.6);
    cairo_scale(cr, r * 0.42, r * 0.24);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95 * strength);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.55 * strength);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // Drawn after the restore, in plain coordinates: a small glint at the lower right, opposite
    // the main one.
    ellipse(cr, cx + r * 0.42, cy + r * 0.42, r * 0.09, r * 0.09);
    setColour(cr, pal::white, 0.55 * strength);
    cairo_fill(cr);
}

// The height sets how many grain lines are drawn and the area how many knots, so a new size also
// changes how many values are taken from rng, and with that whatever is drawn later from the same
// generator.
void wood(cairo_t* cr, double x, double y, double w, double h, double r, Rng& rng) {
    roundedRect(cr, x, y, w, h, r);
    cairo_save(cr);
    // Keeps the path for the fill on the next line, while the clip holds grain and knots inside
    // the rounded corners.
    cairo_clip_preserve(cr);
    fillVertical(cr, lighten(pal::wood, 0.12), darken(pal::wood, 0.1), y, y + h);
    // Planks run horizontally with wavy grain.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // One grain line per 9 units of height, and at least two: a height of 90 gives 10.
    int lines = std::max(2, int(h / 9));
    for (int i = 0; i < lines; ++i) {
        double gy = y + (i + 0.5) * h / lines + rng.range(-2, 2);
        double amp = rng.range(0.5, 2.0), freq = rng.range(0.02, 0.05), shift = rng.range(0, 6);
        cairo_move_to(cr, x, gy);
        // The sine wave is approximated by straight pieces 6 units long.
        for (double gx = x; gx <= x + w; gx += 6) cairo_line_to(cr, gx, gy + amp * std::sin(gx * freq + shift));
        setColour(cr, pal::woodGrain, rng.range(0.35, 0.7));
        cairo_set_line_width(cr, rng.range(1.0, 2.2));
        cairo_stroke(cr);
    }
    // One knot per 12000 square units, rounded down: 300 by 200 gives 5, 100 by 100 none.
    int knots = int(w * h / 12000);
    for (int i = 0; i < knots; ++i) {
        ellipse(cr, x + rng.range(0.1, 0.9) * w, y + rng.range(0.2, 0.8) * h, rng.range(3, 6), rng.range(1.5, 3));
        setColour(cr, darken(pal::wood, 0.3), 0.5);
        cairo_fill(cr);
    }
    // Lifts the clip before the rims, since the first rim stroke reaches 0.25 outside the board
    // and would be trimmed.
    cairo_restore(cr);
    roundedRect(cr, x + 1, y + 1, w - 2, h - 2, r);
    setColour(cr, darken(pal::wood, 0.45));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    roundedRect(cr, x + 3.5, y + 3.5, w - 7, h - 7, std::fmax(0, r - 3));
    setColour(cr, lighten(pal::woodGrain, 0.3), 0.5);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, double rim, Rng& rng) {
    // The shadow is inset by 4 but grows by up to 6 and drops by 3, so it shows 2 units at the
    // sides and 5 below the board. Callers need that much room around the panel.
    shadow(cr, x + 4, y + 4, w - 8, h - 8, r, 0.3);
    wood(cr, x, y, w, h, r, rng);
    // The inner corner radius shrinks with the rim but stays at 4 or more: r = 24 with a rim of 20
    // gives 12.
    double ix = x + rim, iy = y + rim, iw = w - 2 * rim, ih = h - 2 * rim, ir = std::fmax(4, r - rim * 0.6);
    roundedRect(cr, ix, iy, iw, ih, ir);
    fillVertical(cr, lighten(pal::cream, 0.4), darken(pal::cream, 0.04), iy, iy + ih);
    roundedRect(cr, ix, iy, iw, ih, ir);
    setColour(cr, darken(pal::cream, 0.25));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A faint dotted stitch inside the rim, the panels' signature.
    roundedRect(cr, ix + 8, iy + 8, iw - 16, ih - 16, std::fmax(2, ir - 6));
    double dash[] = {6, 7};
    cairo_set_dash(cr, dash, 2, 0);
    setColour(cr, darken(pal::cream, 0.18), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The dash pattern belongs to the context, so without this reset later strokes would be dotted
    // too.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The dark base ends at y + h and the face 5 units higher, which leaves a strip below that gives
// the button its thickness. Heights are reduced by fixed amounts up to 8, so h should be well
// above that.
void button(cairo_t* cr, double x, double y, double w, double h, Rgb base) {
    double r = h * 0.36;
    roundedRect(cr, x, y + 4, w, h - 4, r);
    setColour(cr, darken(base, 0.4));
    cairo_fill(cr);
    roundedRect(cr, x, y, w, h - 5, r);
    fillVertical(cr, lighten(base, 0.18), darken(base, 0.08), y, y + h - 5);
    // Inset by half the line width, so the 3 wide stroke ends flush with the face: its lower edge
    // falls at y + h - 5.
    roundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 8, r - 1.5);
    setColour(cr, darken(base, 0.3), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Gloss band on the upper half.
    roundedRect(cr, x + h * 0.14, y + h * 0.08, w - h * 0.28, h * 0.32, h * 0.16);
    // The gradient spans exactly the band's height, from 0.08 h to 0.4 h.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + h * 0.08, 0, y + h * 0.4);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Stacks a dark disc 3 units lower, a white disc and a coloured one at 86%. With r = 50 the
// coloured disc has radius 43 inside a white ring of 7. The lowest point is cy + r + 3, which
// callers must leave room for.
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base) {
    ellipse(cr, cx, cy + 3, r, r);
    setColour(cr, darken(base, 0.45), 0.9);
    cairo_fill(cr);
    ellipse(cr, cx, cy, r, r);
    setColour(cr, pal::white);
    cairo_fill(cr);
    double inner = r * 0.86;
    ellipse(cr, cx, cy, inner, inner);
    fillVertical(cr, lighten(base, 0.25), darken(base, 0.12), cy - inner, cy + inner);
    ellipse(cr, cx, cy, inner, inner);
    setColour(cr, darken(base, 0.3), 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, cx, cy - inner * 0.45, inner * 0.7, inner * 0.38);
    // The gloss oval spans 0.83 to 0.07 of inner above the centre; the gradient runs slightly past
    // both ends, so it has nearly faded at the lower edge.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, cy - inner * 0.85, 0, cy - inner * 0.05);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
    // The darker disc sits 8% of r lower and shows below the face as the coin's thickness.
    ellipse(cr, cx, cy + r * 0.08, r, r);
    setColour(cr, hex(0xB8860B));
    cairo_fill(cr);
    ellipse(cr, cx, cy, r, r * 0.98);
    fillVertical(cr, hex(0xFFE27A), hex(0xF2A900), cy - r, cy + r);
    ellipse(cr, cx, cy, r * 0.72, r * 0.7);
    setColour(cr, hex(0xC98A00), 0.9);
    cairo_set_line_width(cr, std::fmax(1.2, r * 0.08));
    cairo_stroke(cr);
    star(cr, cx, cy, r * 0.42, r * 0.2, 5);
    setColour(cr, hex(0xFFF3B0));
    // Keeps the star's path so the darker edge can be stroked on the same shape.
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xC98A00));
    cairo_set_line_width(cr, std::fmax(1, r * 0.05));
    cairo_stroke(cr);
    ellipse(cr, cx - r * 0.4, cy - r * 0.45, r * 0.18, r * 0.1);
    setColour(cr, pal::white, 0.7);
    cairo_fill(cr);
}

void heartIcon(cairo_t* cr, double cx, double cy, double s, Rgb fill) {
    heart(cr, cx, cy + s * 0.04, s);
    setColour(cr, darken(fill, 0.45));
    cairo_fill(cr);
    // The front heart is 4% smaller and sits higher than the dark one, leaving a dark lip that is
    // thickest at the tip: about 6 units for s = 100.
    heart(cr, cx, cy, s * 0.96);
    fillVertical(cr, lighten(fill, 0.3), darken(fill, 0.1), cy - s * 0.45, cy + s * 0.45);
    ellipse(cr, cx - s * 0.22, cy - s * 0.2, s * 0.12, s * 0.08);
    setColour(cr, pal::white, 0.75);
    cairo_fill(cr);
}

void starIcon(cairo_t* cr, double cx, double cy, double r, Rgb fill, Rgb rim) {
    star(cr, cx, cy + r * 0.05, r, r * 0.5, 5);
    setColour(cr, rim);
    cairo_set_line_width(cr, std::fmax(2, r * 0.16));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The rim is stroked before the fill, which then hides its inner half. With r = 50 the stroke
    // is 8 wide and 4 remain visible.
    cairo_stroke_preserve(cr);
    fillVertical(cr, lighten(fill, 0.35), darken(fill, 0.08), cy - r, cy + r);
    star(cr, cx - r * 0.05, cy - r * 0.1, r * 0.45, r * 0.2, 5);
    setColour(cr, pal::white, 0.35);
    cairo_fill(cr);
}

void lock(cairo_t* cr, double cx, double cy, double s) {
    double bw = s * 0.7, bh = s * 0.52;
    cairo_new_sub_path(cr);
    // With y pointing down, pi to 2 pi is the upper half circle. The shackle comes first so that
    // the body covers its ends: for s = 100 they stop 10.4 above cy and the body starts 13 above.
    cairo_arc(cr, cx, cy - bh * 0.2, s * 0.24, kPi, 2 * kPi);
    setColour(cr, hex(0x6B7580));
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke(cr);
    roundedRect(cr, cx - bw / 2, cy - bh * 0.25, bw, bh, s * 0.1);
    fillVertical(cr, hex(0xFFD75E), hex(0xE0A21B), cy - bh * 0.25, cy + bh * 0.75);
    roundedRect(cr, cx - bw / 2, cy - bh * 0.25, bw, bh, s * 0.1);
    outline(cr, hex(0x9A6A10), std::fmax(1.5, s * 0.04));
    // outline keeps the body in the path; without this the keyhole's fill would paint the whole
    // body dark.
    cairo_new_path(cr);
    ellipse(cr, cx, cy + bh * 0.15, s * 0.07, s * 0.07);
    setColour(cr, hex(0x6B4A10));
    cairo_fill(cr);
    cairo_rectangle(cr, cx - s * 0.025, cy + bh * 0.15, s * 0.05, bh * 0.28);
    cairo_fill(cr);
}

void gear(cairo_t* cr, double cx, double cy, double rOut, double rIn, int teeth, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < teeth * 4; ++i) {
        double a = turn + i * 2 * kPi / (teeth * 4);
        // Each tooth takes four equally spaced corners, two on rOut and two on rIn, so tops,
        // flanks and gaps cover equal angles. Eight teeth give 32 corners, 11.25 degrees apart.
        double r = (i % 4 == 0 || i % 4 == 1) ? rOut : rIn;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

// cx, cy is the stem end, not the middle; the leaf extends len from there in the direction of
// angle, in radians.
void leaf(cairo_t* cr, double cx, double cy, double len, double width, double angle, Rgb c) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -width, len * 0.75, -width * 0.8, len, 0);
    cairo_curve_to(cr, len * 0.75, width * 0.8, len * 0.3, width, 0, 0);
    cairo_close_path(cr);
    // The gradient is set in the rotated frame, so the shading runs across the leaf from one edge
    // to the other whatever its angle.
    fillVertical(cr, lighten(c, 0.2), darken(c, 0.15), -width, width);
    cairo_move_to(cr, len * 0.05, 0);
    cairo_line_to(cr, len * 0.9, 0);
    setColour(cr, darken(c, 0.35), 0.7);
    cairo_set_line_width(cr, std::fmax(1, width * 0.12));
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace assetgen::kit
