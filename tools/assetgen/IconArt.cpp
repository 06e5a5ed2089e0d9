// Icons: coins, hearts, stars, chests, locks and the small decorations around them.

#include <cmath>

#include "DrawKit.h"
#include "Painters.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The margin of 3 and the shift of 1 upwards leave more room below: in a 64 by 64 picture the
// radius is 29 and the centre (32, 31), so the coin spans 2 to 60 vertically.
void coinIcon(cairo_t* cr, const Paint& p, Rng&) {
    kit::coin(cr, p.w / 2.0, p.h / 2.0 - 1, std::fmin(p.w, p.h) / 2.0 - 3);
}

void heartIcon(cairo_t* cr, const Paint& p, Rng&) {
    // The kit:: prefix matters, since the plain name would find this function. The size may exceed
    // the height by 8 percent before the margin of 6 comes off: 120 by 100 gives min(120, 108) - 6
    // = 102.
    kit::heartIcon(cr, p.w / 2.0, p.h / 2.0, std::fmin(p.w, p.h * 1.08) - 6);
}

// c serves as both x and y, so the picture is expected to be square. With a width of 40, c is 20,
// r is 18 and each bar of the plus is 19.8 long and 5.4 thick.
void plusBadge(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = c - 2;
    kit::ellipse(cr, c, c, r, r);
    kit::setColour(cr, hex(0x3CC45A));
    cairo_fill_preserve(cr);
    kit::outline(cr, pal::white, 2.5);
    // Drops the disc's path, kept until now for the outline; otherwise the white fill below would
    // paint the whole disc.
    cairo_new_path(cr);
    cairo_rectangle(cr, c - r * 0.55, c - r * 0.15, r * 1.1, r * 0.3);
    cairo_rectangle(cr, c - r * 0.15, c - r * 0.55, r * 0.3, r * 1.1);
    kit::setColour(cr, pal::white);
    cairo_fill(cr);
}

// Any argument other than "gold" gives the grey star. The centre sits 3 below the middle, inside a
// radius that leaves 6 free.
void bigStar(cairo_t* cr, const Paint& p, Rng&) {
    bool gold = p.arg(0) == "gold";
    double r = std::fmin(p.w, p.h) / 2.0 - 6;
    if (gold) kit::starIcon(cr, p.w / 2.0, p.h / 2.0 + 3, r, hex(0xFFD23F), hex(0xC26A00));
    else kit::starIcon(cr, p.w / 2.0, p.h / 2.0 + 3, r, hex(0xB9B2A8), hex(0x8A8078));
}

// The radius comes from the width alone, so a picture lower than it is wide would cut the star
// off.
void smallStar(cairo_t* cr, const Paint& p, Rng&) {
    bool gold = p.arg(0) == "gold";
    double r = p.w / 2.0 - 2;
    if (gold) kit::starIcon(cr, p.w / 2.0, p.h / 2.0, r, hex(0xFFD23F), hex(0xB55F00));
    else kit::starIcon(cr, p.w / 2.0, p.h / 2.0, r, hex(0x8A8F98), hex(0x4E535B));
}

void starMark(cairo_t* cr, const Paint& p, Rng&) {
    kit::starIcon(cr, p.w / 2.0, p.h / 2.0, p.w / 2.0 - 3, hex(0xFFD23F), hex(0x9A4A00));
}

void strengthIcon(cairo_t* cr, const Paint& p, Rng&) {
    // White when the caller tints it; gold on its own.
    bool white = p.arg(0) == "white";
    double s = std::fmin(p.w, p.h);
    // This offset copy is the shadow and must come first. With "white" it is neutral grey instead
    // of brown, so it adds no hue of its own.
    kit::bolt(cr, p.w / 2.0 + 1, p.h / 2.0 + 2, s * 0.9);
    kit::setColour(cr, white ? hex(0x888888) : hex(0x8A4B00), 0.6);
    cairo_fill(cr);
    kit::bolt(cr, p.w / 2.0, p.h / 2.0, s * 0.9);
    kit::setColour(cr, white ? pal::white : hex(0xFFD23F));
    cairo_fill(cr);
}

// x, y, w and h describe the body, and the lid and fittings are placed relative to them. A 100 by
// 100 picture gives w = 86, h = 56, x = 7, y = 38. The open chest returns early and leaves rng
// untouched; the closed one passes it on for the wood.
void chest(cairo_t* cr, const Paint& p, Rng& rng) {
    bool open = p.arg(0) == "open";
    double w = p.w * 0.86, h = p.h * 0.56;
    double x = (p.w - w) / 2, y = p.h - h - 6;
    if (open) {
        // Opened and empty: greyed, lid thrown back.
        kit::roundedRect(cr, x + w * 0.05, y - h * 0.5, w * 0.9, h * 0.45, 8);
        kit::setColour(cr, hex(0x8E8378));
        cairo_fill(cr);
        kit::roundedRect(cr, x, y, w, h, 8);
        kit::setColour(cr, hex(0xA59A8E));
        cairo_fill_preserve(cr);
        kit::outline(cr, hex(0x5E554C), 3);
        cairo_new_path(cr);
        cairo_rectangle(cr, x + 6, y + 4, w - 12, h * 0.25);
        kit::setColour(cr, hex(0x4A423A));
        cairo_fill(cr);
        return;
    }
    kit::ellipse(cr, p.w / 2.0, p.h * 0.45, p.w * 0.42, p.h * 0.4);
    // The glow fades to nothing at p.w * 0.42, which is also the ellipse's horizontal radius, so
    // no edge shows at the sides. It is painted first to stay behind the chest.
    cairo_pattern_t* glow = cairo_pattern_create_radial(p.w / 2.0, p.h * 0.45, 0, p.w / 2.0, p.h * 0.45, p.w * 0.42);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.5, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.5, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    // The context holds its own reference while the pattern is its source; this gives up the one
    // from the create call.
    cairo_pattern_destroy(glow);
    kit::wood(cr, x, y, w, h, 8, rng);
    // Domed lid.
    cairo_move_to(cr, x, y + 4);
    // The curve climbs three quarters of the way to its control points. With y = 38 and h = 56 the
    // lid peaks at about 9.6, within the gradient that starts at y - h * 0.6 = 4.4.
    cairo_curve_to(cr, x, y - h * 0.7, x + w, y - h * 0.7, x + w, y + 4);
    cairo_close_path(cr);
    kit::fillVertical(cr, lighten(pal::wood, 0.2), pal::wood, y - h * 0.6, y);
    cairo_move_to(cr, x, y + 4);
    cairo_curve_to(cr, x, y - h * 0.7, x + w, y - h * 0.7, x + w, y + 4);
    cairo_close_path(cr);
    kit::outline(cr, darken(pal::wood, 0.45), 2.5);
    cairo_new_path(cr);
    for (int i = 0; i < 2; ++i) {
        // The bands are centred at 18 and 82 percent of the body's width; w * 0.05 is half a band.
        double bx = x + w * (0.18 + 0.64 * i) - w * 0.05;
        cairo_rectangle(cr, bx, y - h * 0.48, w * 0.1, h * 1.48);
        kit::fillVertical(cr, hex(0xFFE27A), hex(0xD8A020), y - h * 0.5, y + h);
    }
    // The lock plate straddles the seam at y, so it comes after lid, body and bands.
    kit::gradientBox(cr, p.w / 2.0 - w * 0.09, y - h * 0.12, w * 0.18, h * 0.36, 4, hex(0xFFE27A), hex(0xD8A020), y - h * 0.12, y + h * 0.24, hex(0x8A5A00), 1.5);
}

void giftBox(cairo_t* cr, const Paint& p, Rng&) {
    double w = p.w * 0.72, h = p.h * 0.5;
    double x = (p.w - w) / 2, y = p.h - h - 8;
    Rgb box = hex(0x9B5DE5), ribbon = hex(0xFFD23F);
    kit::roundedRect(cr, x, y, w, h, 10);
    kit::fillVertical(cr, lighten(box, 0.2), darken(box, 0.15), y, y + h);
    // The lid overhangs the box by 6 percent of w on each side and reaches 0.04 h below the box's
    // top, which hides the join.
    kit::roundedRect(cr, x - w * 0.06, y - h * 0.3, w * 1.12, h * 0.34, 8);
    kit::fillVertical(cr, lighten(box, 0.35), box, y - h * 0.3, y + h * 0.04);
    cairo_rectangle(cr, p.w / 2.0 - w * 0.08, y - h * 0.3, w * 0.16, h * 1.3);
    kit::fillVertical(cr, lighten(ribbon, 0.3), ribbon, y - h * 0.3, y + h);
    // side mirrors both the offset and the rotation, giving two loops that lean apart. Save and
    // restore belong inside the loop, or the second turn would add to the first.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, p.w / 2.0, y - h * 0.32);
        cairo_rotate(cr, side * 0.5);
        kit::ellipse(cr, side * w * 0.16, -h * 0.16, w * 0.17, h * 0.17);
        kit::setColour(cr, ribbon);
        cairo_fill_preserve(cr);
        kit::outline(cr, hex(0xB88A00), 2);
        cairo_new_path(cr);
        cairo_restore(cr);
    }
    for (int i = 0; i < 4; ++i) {
        // Spreads four sparkles at -0.9, -0.3, 0.3 and 0.9 radians around straight up. In a 100 by
        // 100 picture the first lands at about (15.5, 20.9).
        double a = -kPi / 2 + (i - 1.5) * 0.6;
        kit::star(cr, p.w / 2.0 + std::cos(a) * p.w * 0.44, p.h * 0.42 + std::sin(a) * p.h * 0.34, 8, 3, 4);
        kit::setColour(cr, hex(0xFFF27A));
        cairo_fill(cr);
    }
}

void padlock(cairo_t* cr, const Paint& p, Rng&) {
    kit::lock(cr, p.w / 2.0, p.h * 0.55, std::fmin(p.w, p.h * 0.85));
}

// Like the plus badge it expects a square picture, as c is used for both axes. The tick's points
// and its line width scale with r, while the disc's outline stays at 3.5.
void checkMark(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = c - 3;
    kit::ellipse(cr, c, c, r, r);
    kit::setColour(cr, hex(0x3CC45A));
    cairo_fill_preserve(cr);
    kit::outline(cr, pal::white, 3.5);
    cairo_new_path(cr);
    cairo_move_to(cr, c - r * 0.45, c);
    cairo_line_to(cr, c - r * 0.1, c + r * 0.35);
    cairo_line_to(cr, c + r * 0.5, c - r * 0.35);
    kit::setColour(cr, pal::white);
    cairo_set_line_width(cr, r * 0.26);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void heartRing(cairo_t* cr, const Paint& p, Rng&) {
    double cx = p.w / 2.0, cy = p.h / 2.0, r = std::fmin(p.w, p.h) / 2.0 - 3;
    kit::ellipse(cr, cx, cy, r, r);
    kit::setColour(cr, pal::white);
    cairo_fill(cr);
    // The pink disc is 4 smaller in radius, which leaves a white ring 4 wide around it.
    kit::ellipse(cr, cx, cy, r - 4, r - 4);
    kit::setColour(cr, hex(0xFFE3EA));
    cairo_fill(cr);
    kit::heartIcon(cr, cx, cy, r * 1.25);
}

// The arch is a half circle of radius w / 2 on straight sides, so h must be at least w / 2. For
// 100 by 160, w is 84, h is 148 and the arch's centre is (50, 50).
void door(cairo_t* cr, const Paint& p, Rng& rng) {
    double x = 8, y = 8, w = p.w - 16, h = p.h - 12;
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The planks are drawn 10 wider on each side so that the clip cuts off their side edges.
    // cairo_clip has used up the door's path, and the restore further down lifts the clip again.
    kit::wood(cr, x - 10, y, w + 20, h, 0, rng);
    for (int i = 1; i < 4; ++i) {
        cairo_move_to(cr, x + w * i / 4.0, y);
        cairo_line_to(cr, x + w * i / 4.0, y + h);
    }
    kit::setColour(cr, darken(pal::wood, 0.45), 0.8);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Traced anew and left open at the bottom, so the frame has no bar across the threshold.
    // Stroked after the restore, its 7-wide line can reach outside the door shape.
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, kPi, 2 * kPi);
    cairo_line_to(cr, x + w, y + h);
    kit::setColour(cr, hex(0x6B7580));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
}

void stick(cairo_t* cr, const Paint& p, Rng& rng) {
    // A corner radius of half the inner height turns both ends into half circles.
    kit::wood(cr, 2, 2, p.w - 4, p.h - 4, (p.h - 4) / 2.0, rng);
}

void ivy(cairo_t* cr, const Paint& p, Rng& rng) {
    // A vine trailing across the picture with leaves on both sides.
    const std::string& dir = p.arg(0);
    double y0 = dir == "flat" ? p.h * 0.4 : p.h * 0.18;
    cairo_move_to(cr, 0, y0);
    double sag = dir == "flat" ? p.h * 0.3 : p.h * 0.55;
    cairo_curve_to(cr, p.w * 0.3, y0 + sag, p.w * 0.7, y0 + sag, p.w, y0);
    kit::setColour(cr, hex(0x5E7A2A));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    for (int i = 0; i <= 12; ++i) {
        double t = i / 12.0;
        double x = p.w * t;
        // The height of the vine's own curve at t, as 4 * 0.75 * t * (1 - t) is the weight of its
        // two control points. At height 100, not flat, y0 is 18 and sag 55, so the middle leaf
        // sits at 59.25. x is close to the curve but not exact.
        double y = y0 + sag * 4 * t * (1 - t) * 0.75;
        // Each leaf draws from rng twice, length before angle; swapping the two would change the
        // picture for the same generator state.
        double len = rng.range(18, 28) * (dir == "flat" ? 0.8 : 1.0);
        double a = (i % 2 ? 1.9 : 1.2) + rng.range(-0.3, 0.3);
        kit::leaf(cr, x, y, len, len * 0.38, a, i % 3 ? pal::foliage : pal::foliageDark);
    }
    if (dir != "flat") {
        // A strand hanging down.
        double hx = dir == "right" ? p.w * 0.7 : p.w * 0.3;
        // Starts slightly above the vine, which passes here at about y0 + sag * 0.63, so the
        // strand joins it without a gap.
        cairo_move_to(cr, hx, y0 + sag * 0.55);
        cairo_curve_to(cr, hx + 8, p.h * 0.7, hx - 8, p.h * 0.8, hx, p.h - 10);
        kit::setColour(cr, hex(0x5E7A2A));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        for (double y = y0 + sag * 0.6; y < p.h - 14; y += 16) kit::leaf(cr, hx, y, 16, 6, (int(y) % 2) ? 0.6 : 2.5, pal::foliage);
    }
}

// The three leaves share one base point, and the upright one comes last to cover where they meet.
void leafSprig(cairo_t* cr, const Paint& p, Rng&) {
    kit::leaf(cr, p.w * 0.5, p.h * 0.8, p.w * 0.5, p.h * 0.22, -2.4, pal::foliageDark);
    kit::leaf(cr, p.w * 0.5, p.h * 0.8, p.w * 0.48, p.h * 0.22, -0.7, pal::foliage);
    kit::leaf(cr, p.w * 0.5, p.h * 0.8, p.w * 0.36, p.h * 0.2, -1.57, lighten(pal::foliage, 0.15));
}

void groundShadow(cairo_t* cr, const Paint& p, Rng&) {
    cairo_save(cr);
    cairo_translate(cr, p.w / 2.0, p.h / 2.0);
    // Turns the unit circle and its gradient into an ellipse filling the picture, less 1 on each
    // side: 64 by 16 gives factors of 31 and 7. Both sides must exceed 2, as cairo rejects a zero
    // scale.
    cairo_scale(cr, p.w / 2.0 - 1, p.h / 2.0 - 1);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 0.7, 0, 0, 0, 0.2);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

} // namespace

// Registers the painters under their lookup names; being private to the namespace above, they are
// reached through this table.
void addIconArt(Painters& p) {
    p.add("coin_icon", coinIcon);
    p.add("heart_icon", heartIcon);
    p.add("plus_badge", plusBadge);
    p.add("big_star", bigStar);
    p.add("small_star", smallStar);
    p.add("star_mark", starMark);
    p.add("strength_icon", strengthIcon);
    p.add("chest", chest);
    p.add("gift_box", giftBox);
    p.add("padlock", padlock);
    p.add("check_mark", checkMark);
    p.add("heart_ring", heartRing);
    p.add("door", door);
    p.add("stick", stick);
    p.add("ivy", ivy);
    p.add("leaf_sprig", leafSprig);
    p.add("ground_shadow", groundShadow);
}

} // namespace assetgen
