// Short effects: bursts, explosions, lightning, sparkles, rings, lights and particle textures.

#include <cmath>

#include "DrawKit.h"
#include "Painters.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Both stops share one colour and only the alpha falls, from the given value at the centre to 0 at
// r, so the rim shows no hard edge.
void radialGlow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    kit::ellipse(cr, cx, cy, r, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source, so this drops only the one made here.
    cairo_pattern_destroy(g);
}

void machineCore(cairo_t* cr, const Paint& p, Rng&) {
    double cx = p.w / 2.0, cy = p.h / 2.0, r = p.w / 2.0 - 2;
    // The gear has 6 teeth, so a sixth of a turn looks like no turn and phase 1 joins phase 0; the
    // divisor must follow the tooth count.
    double turn = p.phase() * 2 * kPi / 6;   // one tooth step per loop
    // Runs between 0 and 1, which takes the glow's alpha from 0.35 to 0.70. It makes one full wave
    // per phase unit, so it loops with the turn.
    double pulse = 0.5 + 0.5 * std::sin(p.phase() * 2 * kPi);
    radialGlow(cr, cx, cy, r, hex(0xFF5A3C), 0.35 + 0.35 * pulse);
    kit::gear(cr, cx, cy, r * 0.72, r * 0.52, 6, turn);
    kit::fillVertical(cr, hex(0xFFB347), hex(0xE0561B), cy - r, cy + r);
    kit::ellipse(cr, cx, cy, r * 0.22, r * 0.22);
    kit::setColour(cr, hex(0x3A1E10));
    cairo_fill(cr);
}

void frozenBurst(cairo_t* cr, const Paint& p, Rng& rng) {
    double cx = p.w / 2.0, cy = p.h / 2.0;
    double t = p.progress();
    double fade = 1.0 - t * 0.85;
    radialGlow(cr, cx, cy, p.w * 0.3 * (0.6 + t), hex(0xE6FAFF), 0.7 * fade);
    // The fixed seed gives every frame the same offsets, so each shard keeps its direction and
    // moves outward smoothly. An extra draw inside the loop would shift all the later shards.
    Rng shards(11);
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * kPi / 10 + shards.range(-0.2, 0.2);
        // The base distance grows with t: for a picture 100 wide it goes from 10 to 48, before
        // each shard's own factor of 0.8 to 1.1.
        double d = (10 + t * p.w * 0.38) * shards.range(0.8, 1.1);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a + t * 3);
        kit::diamond(cr, 0, 0, 9, 16);
        kit::setColour(cr, hex(0xCFF2FF), fade);
        cairo_fill_preserve(cr);
        kit::outline(cr, hex(0x6EC3EA), 1.2, fade);
        // The outline keeps its path and cairo_restore does not clear it, so it is dropped before
        // the next shard is built.
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    (void)rng;
}

void explosion(cairo_t* cr, const Paint& p, Rng&) {
    double cx = p.w / 2.0, cy = p.h / 2.0;
    double t = p.progress();
    double r = p.w * (0.18 + 0.3 * t);
    // Full strength for the first half, then a steep fall: 0.55 at t = 0.75 and 0.1 at t = 1.
    double fade = t < 0.5 ? 1.0 : 1.0 - (t - 0.5) * 1.8;
    radialGlow(cr, cx, cy, r * 1.15, hex(0xFFB13B), 0.8 * fade);
    kit::star(cr, cx, cy, r, r * 0.62, 12, t);
    kit::setColour(cr, hex(0xFF6A2A), 0.9 * fade);
    cairo_fill(cr);
    // The inner star turns against the outer one and has 10 points to its 12, so the two outlines
    // never move as one shape.
    kit::star(cr, cx, cy, r * 0.7, r * 0.45, 10, -t);
    kit::setColour(cr, hex(0xFFD54A), fade);
    cairo_fill(cr);
    radialGlow(cr, cx, cy, r * 0.5, pal::white, fade);
    // Seeded alike in each frame, so the debris keeps its angles while it drifts from 0.9 r to 1.3
    // r and shrinks from radius 7 to 2.
    Rng bits(5);
    for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4 + bits.range(0, 0.4);
        double d = r * (0.9 + 0.4 * t);
        kit::ellipse(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 5 * (1 - t) + 2, 5 * (1 - t) + 2);
        kit::setColour(cr, hex(0x5A4A40), fade);
        cairo_fill(cr);
    }
}

void rowLightning(cairo_t* cr, const Paint& p, Rng&) {
    double cy = p.h / 2.0;
    double t = p.progress();
    // Holds until t = 0.6, then drops to 0.56 at 0.8 and 0.12 at 1.
    double fade = t < 0.6 ? 1.0 : 1.0 - (t - 0.6) * 2.2;
    cairo_rectangle(cr, 0, cy - p.h * 0.3, p.w, p.h * 0.6);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, cy - p.h * 0.3, 0, cy + p.h * 0.3);
    cairo_pattern_add_color_stop_rgba(band, 0, 0.3, 0.7, 1, 0);
    cairo_pattern_add_color_stop_rgba(band, 0.5, 0.5, 0.85, 1, 0.45 * fade);
    cairo_pattern_add_color_stop_rgba(band, 1, 0.3, 0.7, 1, 0);
    cairo_set_source(cr, band);
    cairo_fill(cr);
    cairo_pattern_destroy(band);
    // A new jagged bolt each frame.
    for (int strand = 0; strand < 2; ++strand) {
        // The seed depends only on frame and strand, so a rerun draws the same bolts. The step of
        // 7 is larger than the strand count, which keeps seeds apart: 100 and 101 for frame 0, 107
        // and 108 for frame 1.
        Rng jag(100 + p.index * 7 + strand);
        cairo_move_to(cr, 0, cy);
        // The jag of 0.28 of the height keeps the bolt's corners within the glowing band, which
        // reaches 0.3 either side of the middle.
        for (double x = 20; x <= p.w; x += 20) cairo_line_to(cr, x, cy + jag.range(-p.h * 0.28, p.h * 0.28));
        kit::setColour(cr, hex(0x6FD3FF), 0.8 * fade);
        cairo_set_line_width(cr, strand ? 3 : 8);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Keeps the path so that the thin white core runs along exactly the same jagged line as
        // the wide blue stroke.
        cairo_stroke_preserve(cr);
        kit::setColour(cr, pal::white, fade);
        cairo_set_line_width(cr, strand ? 1.5 : 3);
        cairo_stroke(cr);
    }
}

void sparkle(cairo_t* cr, const Paint& p, Rng&) {
    double cx = p.w * 0.72, cy = p.h / 2.0;
    double t = p.phase();
    // Swings between 0.2 and 1. At the low end the star's points reach 0.09 of the height against
    // an inner radius of 0.08, so it nearly closes to a dot.
    double s = 0.6 + 0.4 * std::sin(t * 2 * kPi);
    // A comet: glow trailing to the left of a twinkling star.
    cairo_rectangle(cr, 0, cy - 4, cx, 8);
    cairo_pattern_t* tail = cairo_pattern_create_linear(0, 0, cx, 0);
    cairo_pattern_add_color_stop_rgba(tail, 0, 1, 0.95, 0.6, 0);
    cairo_pattern_add_color_stop_rgba(tail, 1, 1, 0.95, 0.6, 0.8);
    cairo_set_source(cr, tail);
    cairo_fill(cr);
    cairo_pattern_destroy(tail);
    radialGlow(cr, cx, cy, p.h * 0.5, hex(0xFFF2A8), 0.8);
    // Half a turn per phase unit brings a four-pointed star back onto itself, so the loop has no
    // jump.
    kit::star(cr, cx, cy, p.h * 0.45 * s, p.h * 0.08, 4, t * kPi);
    kit::setColour(cr, pal::white);
    cairo_fill(cr);
}

void propRing(cairo_t* cr, const Paint& p, Rng&) {
    double cx = p.w / 2.0, cy = p.h / 2.0, r = p.w / 2.0 - 6;
    double turn = p.phase() * 2 * kPi / 8;   // the dash pattern repeats every eighth of a turn
    radialGlow(cr, cx, cy, r + 6, hex(0xFFE66B), 0.25);
    for (int i = 0; i < 8; ++i) {
        double a = turn + i * kPi / 4;
        // cairo_arc draws a line from the current point if there is one, so the path must be empty
        // here. The stroke below clears it again for the second arc.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, a, a + kPi / 6);
        kit::setColour(cr, hex(0xFFB800));
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r, a, a + kPi / 6);
        kit::setColour(cr, hex(0xFFF6B0));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void bucketLight(cairo_t* cr, const Paint& p, Rng&) {
    double t = p.progress();
    // The two pieces meet at 1 when t = 0.3: the light starts at 0.35, peaks there and falls to
    // about 0.07 at t = 1.
    double fade = t < 0.3 ? 0.35 + 0.65 * t / 0.3 : 1.0 - (t - 0.3) / 0.75;
    double top = p.h * (0.7 - 0.6 * t);
    // A beam rising out of the bucket, wide at the bottom.
    cairo_move_to(cr, p.w * 0.08, p.h);
    cairo_line_to(cr, p.w * 0.25, top);
    cairo_line_to(cr, p.w * 0.75, top);
    cairo_line_to(cr, p.w * 0.92, p.h);
    cairo_close_path(cr);
    // The gradient starts at the moving top edge, so the beam's tip stays transparent at whatever
    // height it has reached.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, p.h);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.8, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.55, 0.75 * fade);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rng stars(3);
    for (int i = 0; i < 5; ++i) {
        // Heights are taken as shares of the beam, so with the fixed seed the stars climb as it
        // grows. The x range of 0.3 to 0.7 lies inside the beam's narrow top.
        double x = p.w * stars.range(0.3, 0.7), y = p.h - (p.h - top) * stars.range(0.2, 0.9);
        kit::star(cr, x, y, 6, 2, 4);
        kit::setColour(cr, pal::white, fade);
        cairo_fill(cr);
    }
}

// Draws nothing, so a picture painted under this name stays as it was handed over.
void empty(cairo_t*, const Paint&, Rng&) {}

void guideDot(cairo_t* cr, const Paint& p, Rng&) {
    // The centre comes from the width alone, so the picture has to be square. The 2 pixel inset
    // leaves room for the outer half of the outline.
    double c = p.w / 2.0, r = p.w / 2.0 - 2;
    kit::ellipse(cr, c, c, r, r);
    kit::setColour(cr, pal::white, 0.95);
    cairo_fill_preserve(cr);
    kit::outline(cr, pal::blue, 2.5);
}

// The shooting tip's touch area: a soft glow round a translucent rounded pad, the pad
// inset by the glow's margin (arg 0, points) so the game can lay the pad on its rectangle.
void guideArea(cairo_t* cr, const Paint& p, Rng&) {
    const double m = p.num(0, 20), w = p.w - 2 * m, h = p.h - 2 * m, r = 0.22 * std::min(w, h);
    const Rgb glow = hex(0xFFF3A0);
    // The fills overlap, so the glow builds up inward: 7 % at the outermost ring, which touches
    // the picture's edge, and about 35 % where all six lie on each other beside the pad.
    for (int i = 6; i >= 1; --i) {
        const double grow = m * i / 6.0;
        kit::roundedRect(cr, m - grow, m - grow, w + 2 * grow, h + 2 * grow, r + grow);
        kit::setColour(cr, glow, 0.07);
        cairo_fill(cr);
    }
    kit::roundedRect(cr, m, m, w, h, r);
    cairo_pattern_t* pad = cairo_pattern_create_linear(0, m, 0, m + h);
    cairo_pattern_add_color_stop_rgba(pad, 0, 1, 1, 1, 0.34);
    cairo_pattern_add_color_stop_rgba(pad, 1, 1, 1, 1, 0.12);
    cairo_set_source(cr, pad);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pad);
    kit::outline(cr, glow, 6, 0.9);
    kit::outline(cr, pal::white, 2.5);
    // Both outlines keep the pad's path; without this it could be stroked again with the dashes.
    cairo_new_path(cr);
    // A dashed inner line says "this area" without reading as a frame.
    const double inset = 10;
    // Taking the inset off the radius keeps the corners parallel to the pad's. On a small pad with
    // r = 8 that would be -2, so 2 is the least.
    kit::roundedRect(cr, m + inset, m + inset, w - 2 * inset, h - 2 * inset, std::max(2.0, r - inset));
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    kit::outline(cr, pal::white, 2, 0.7);
    // The dash pattern stays in the context, so it is switched off or later strokes would come out
    // dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_new_path(cr);
}

void unlockBurst(cairo_t* cr, const Paint& p, Rng&) {
    double cx = p.w / 2.0, cy = p.h / 2.0;
    double t = p.progress();
    radialGlow(cr, cx, cy, p.w * 0.5, hex(0xFFF3A0), 0.9 * (1 - t * 0.6));
    for (int i = 0; i < 10; ++i) {
        // Ten sparks 36 degrees apart; adding t makes the ring turn slowly as it spreads from 0.12
        // to 0.44 of the width.
        double a = i * kPi / 5 + t;
        double d = p.w * (0.12 + 0.32 * t);
        kit::star(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 7 - 3 * t, 2.5, 4, a);
        kit::setColour(cr, pal::white, 1 - t * 0.7);
        cairo_fill(cr);
    }
    // The lock springs open and flies off.
    if (t < 0.8) {
        cairo_save(cr);
        // Moving the origin first makes the lock tilt about its own centre. By the time it
        // vanishes at t = 0.8 it has risen 16 pixels and shrunk from 36 towards 21.6.
        cairo_translate(cr, cx, cy - t * 20);
        cairo_rotate(cr, t * 0.8);
        kit::lock(cr, 0, 0, 36 * (1 - t * 0.5));
        cairo_restore(cr);
    }
}

void particleSpark(cairo_t* cr, const Paint& p, Rng&) {
    // Half the width serves as both centre coordinates and as the glow's radius, so this too
    // expects a square picture.
    double c = p.w / 2.0;
    radialGlow(cr, c, c, c, pal::white, 0.6);
    kit::star(cr, c, c, c * 0.95, c * 0.18, 4);
    kit::setColour(cr, pal::white);
    cairo_fill(cr);
}

void particleGlow(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0;
    radialGlow(cr, c, c, c, pal::white, 1.0);
}

void particleBubble(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = c - 2;
    kit::ellipse(cr, c, c, r, r);
    kit::setColour(cr, hex(0xCFEFFF), 0.25);
    cairo_fill_preserve(cr);
    kit::outline(cr, pal::white, 1.8, 0.9);
    // Clears the rim's path, which the outline keeps, before the highlight is drawn.
    cairo_new_path(cr);
    kit::highlight(cr, c, c, r, 0.9);
}

} // namespace

// Makes the painters above reachable by name; they are local to this source, so one left out here
// cannot be used. None draws from the Rng it is handed: those with scattered parts seed their own,
// which keeps their frames consistent.
void addEffectArt(Painters& p) {
    p.add("machine_core", machineCore);
    p.add("frozen_burst", frozenBurst);
    p.add("explosion", explosion);
    p.add("row_lightning", rowLightning);
    p.add("sparkle", sparkle);
    p.add("prop_ring", propRing);
    p.add("bucket_light", bucketLight);
    p.add("empty", empty);
    p.add("guide_dot", guideDot);
    p.add("guide_area", guideArea);
    p.add("unlock_burst", unlockBurst);
    p.add("particle_spark", particleSpark);
    p.add("particle_glow", particleGlow);
    p.add("particle_bubble", particleBubble);
}

} // namespace assetgen
