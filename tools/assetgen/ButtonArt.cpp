// Buttons: candy bars, round icon buttons, toggles, the glass level bubble, menu buttons.

#include <cmath>

#include "DrawKit.h"
#include "Glyphs.h"
#include "Painters.h"

namespace assetgen {

namespace {

// The match is exact, and a name outside the list ends at pal::red. "red" itself takes that path,
// and so does a misspelled colour, which gives a red button and no error.
Rgb buttonColour(const std::string& name) {
    if (name == "grey") return hex(0xA4A9B0);
    if (name == "blue") return pal::blue;
    if (name == "green") return hex(0x36B35A);
    if (name == "orange") return hex(0xF28C28);
    if (name == "gold") return hex(0xF5B52A);
    if (name == "pink") return hex(0xF2679E);
    if (name == "purple") return hex(0x9B5DE5);
    return pal::red;
}

void candy(cairo_t* cr, const Paint& p, Rng&) {
    // The side margin is 3% of the width, capped at 8: a picture 100 wide gets 3, one 400 wide
    // gets 8.
    double mx = std::fmin(8.0, p.w * 0.03), my = 3;
    kit::button(cr, mx, my, p.w - 2 * mx, p.h - 2 * my, buttonColour(p.arg(0)));
}

void closeButton(cairo_t* cr, const Paint& p, Rng&) {
    // The centre for both axes comes from the width, so the picture is expected to be square. At
    // 64 wide, c is 32 and r is 28; the disc starts at 3 and the darker disc that roundButton puts
    // 3 lower ends at 62, inside the picture.
    double c = p.w / 2.0, r = p.w / 2.0 - 4;
    kit::roundButton(cr, c, c - 1, r, pal::red);
    double s = r * 0.42;
    cairo_move_to(cr, c - s, c - 1 - s);
    cairo_line_to(cr, c + s, c - 1 + s);
    cairo_move_to(cr, c + s, c - 1 - s);
    cairo_line_to(cr, c - s, c - 1 + s);
    kit::setColour(cr, darken(pal::red, 0.45));
    cairo_set_line_width(cr, r * 0.34);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Keeping the path lets the same cross be stroked again, narrower and in white. The dark
    // stroke stays visible as a border of 0.06 r on each side, half of 0.34 minus 0.22.
    cairo_stroke_preserve(cr);
    kit::setColour(cr, pal::white);
    cairo_set_line_width(cr, r * 0.22);
    cairo_stroke(cr);
}

void glassBubble(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = p.w / 2.0 - 3;
    // Only "grey" selects the grey glass; other values give the blue one.
    bool grey = p.arg(0) == "grey";
    Rgb tint = grey ? hex(0x9098A0) : hex(0x58B8F0);
    // Translucent middle: whatever sits beneath (the level number) shows through.
    cairo_pattern_t* g = cairo_pattern_create_radial(c, c, r * 0.3, c, c, r);
    // Offsets run from the inner circle at 0.3 r to the edge, so 0.7 lies at 0.3 r + 0.7 * 0.7 r =
    // 0.79 r. Inside 0.3 r the first stop continues, which keeps the centre at 12% opacity.
    cairo_pattern_add_color_stop_rgba(g, 0, tint.r, tint.g, tint.b, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 0.7, tint.r, tint.g, tint.b, 0.3);
    cairo_pattern_add_color_stop_rgba(g, 1, tint.r, tint.g, tint.b, 0.85);
    kit::ellipse(cr, c, c, r, r);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The fill used up the path, so the circle is added again for the rim. The 3 wide stroke
    // reaches 1.5 beyond r, which the margin of 3 leaves room for.
    kit::ellipse(cr, c, c, r, r);
    kit::setColour(cr, pal::white, 0.95);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // This thin line covers r - 3.75 to r - 2.25 and the white rim begins at r - 1.5, so a sliver
    // of tinted glass remains between them.
    kit::ellipse(cr, c, c, r - 3, r - 3);
    kit::setColour(cr, darken(tint, 0.3), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    kit::highlight(cr, c, c, r, 1.0);
}

void roundIconButton(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = p.w / 2.0 - 4;
    kit::roundButton(cr, c, c - 1, r, buttonColour(p.arg(0)));
    // The pictogram shares the button's raised centre, c - 1. Move both together or the icon slips
    // off centre.
    glyphs::draw(cr, p.arg(1), c, c - 1, r * 1.1);
}

void toggle(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = p.w / 2.0 - 5;
    // Only the exact word "off" gives the grey, slashed look; other values count as on.
    bool on = p.arg(1) != "off";
    kit::roundButton(cr, c, c - 1, r, on ? hex(0x34B8E8) : hex(0x9AA3AD));
    glyphs::draw(cr, p.arg(0), c, c - 1, r * 1.05);
    if (!on) {
        // Off: a red slash across the pictogram.
        cairo_move_to(cr, c - r * 0.55, c - r * 0.55);
        // The slash comes after the glyph so that it crosses over it. It is stroked twice along
        // one path, white at 0.26 r and then red at 0.14 r, which leaves a white edge of 0.06 r on
        // both sides.
        cairo_line_to(cr, c + r * 0.55, c + r * 0.55);
        kit::setColour(cr, pal::white);
        cairo_set_line_width(cr, r * 0.26);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke_preserve(cr);
        kit::setColour(cr, hex(0xE8412C));
        cairo_set_line_width(cr, r * 0.14);
        cairo_stroke(cr);
    }
}

void offBadge(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = p.w / 2.0 - 3;
    kit::ellipse(cr, c, c, r, r);
    kit::setColour(cr, hex(0xE8412C));
    cairo_fill_preserve(cr);
    kit::outline(cr, pal::white, 3);
    // kit::outline keeps the circle in the path. Without this reset the thick white stroke of the
    // cross would trace the circle as well.
    cairo_new_path(cr);
    double s = r * 0.45;
    cairo_move_to(cr, c - s, c - s);
    cairo_line_to(cr, c + s, c + s);
    cairo_move_to(cr, c + s, c - s);
    cairo_line_to(cr, c - s, c + s);
    kit::setColour(cr, pal::white);
    cairo_set_line_width(cr, r * 0.28);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void shareButton(cairo_t* cr, const Paint& p, Rng&) {
    bool down = p.arg(1) == "down";
    double c = p.w / 2.0, r = p.w / 2.0 - 6;
    Rgb base = p.arg(0) == "friend" ? hex(0x2DBE5F) : hex(0x2F9BE0);
    // The pressed state sits 3 units lower (c + 2 against c - 1), shrinks by 5% and darkens by
    // 15%. The glyph below must use the same vertical offset to travel with the button.
    kit::roundButton(cr, c, c + (down ? 2 : -1), r * (down ? 0.95 : 1.0), down ? darken(base, 0.15) : base);
    // The first argument serves twice: it chose the base colour above and names the pictogram
    // here. The glyph size follows the full r, so it does not shrink when pressed.
    glyphs::draw(cr, p.arg(0), c, c + (down ? 2 : -1), r * 1.1);
}

void menuButton(cairo_t* cr, const Paint& p, Rng&) {
    // Round candy button with its pictogram; the caption picture sits over its lower part.
    double c = p.w / 2.0, r = p.w / 2.0 - 5;
    kit::roundButton(cr, c, c - 2, r, buttonColour(p.arg(0)));
    // The glyph is lifted clear of the caption. With a width of 110, r is 50, the button is
    // centred at 53 and the glyph at 49.
    glyphs::draw(cr, p.arg(1), c, c - r * 0.12, r * 1.0);
}

void startButton(cairo_t* cr, const Paint& p, Rng&) {
    kit::button(cr, 8, 6, p.w - 16, p.h - 12, hex(0x3CC45A));
    // The centre is raised by 4 because kit::button keeps the lowest 5 units of its height for the
    // dark edge, so the visible face sits above the middle.
    double cx = p.w / 2.0, cy = p.h / 2.0 - 4, s = p.h * 0.5;
    // A big play triangle: the one button that needs no words.
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.5);
    cairo_line_to(cr, cx + s * 0.5, cy);
    cairo_line_to(cr, cx - s * 0.32, cy + s * 0.5);
    cairo_close_path(cr);
    kit::setColour(cr, darken(hex(0x3CC45A), 0.45));
    cairo_set_line_width(cr, 8);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The outline goes first and the white fill then covers its inner half, so 4 of the 8 units
    // show around the triangle.
    cairo_stroke_preserve(cr);
    kit::setColour(cr, pal::white);
    cairo_fill(cr);
    // The step of 2 makes i take just -1 and 1, one star on each side at 30% of the width from the
    // centre.
    for (int i = -1; i <= 1; i += 2) {
        kit::star(cr, cx + i * p.w * 0.3, cy, 10, 4, 5);
        kit::setColour(cr, hex(0xFFF27A));
        cairo_fill(cr);
    }
}

void arrowButton(cairo_t* cr, const Paint& p, Rng&) {
    bool left = p.arg(0) == "left";
    double cx = p.w / 2.0, cy = p.h / 2.0, s = std::fmin(p.w, p.h) * 0.42;
    // One set of points serves both directions: d flips the horizontal offsets, putting the tip at
    // cx + 0.8 s for right and cx - 0.8 s for left. Every x offset has to be multiplied by d, the
    // gloss streak's too.
    double d = left ? -1 : 1;
    cairo_move_to(cr, cx - d * s * 0.6, cy - s);
    cairo_line_to(cr, cx + d * s * 0.8, cy);
    cairo_line_to(cr, cx - d * s * 0.6, cy + s);
    cairo_close_path(cr);
    kit::setColour(cr, darken(hex(0xF28C28), 0.45));
    cairo_set_line_width(cr, 10);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The gradient fill covers the inner half of this stroke, leaving 5 units outside. In a 100 by
    // 100 picture s is 42, so the rim reaches 47 from the centre, within the 50 available.
    cairo_stroke_preserve(cr);
    kit::fillVertical(cr, hex(0xFFC15A), hex(0xEF7A1A), cy - s, cy + s);
    // The streak runs just inside the upper slanted edge. At its far end, 0.35 s, that edge lies
    // about 0.32 s above the centre and the streak 0.12 s above it.
    cairo_move_to(cr, cx - d * s * 0.45, cy - s * 0.65);
    cairo_line_to(cr, cx + d * s * 0.35, cy - s * 0.12);
    kit::setColour(cr, pal::white, 0.6);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void exchangeButton(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = p.w / 2.0 - 4;
    kit::roundButton(cr, c, c - 1, r, hex(0xF28C28));
    glyphs::draw(cr, "swap", c, c - 1, r * 1.05);
}

void propButton(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = p.w / 2.0 - 5;
    const std::string& kind = p.arg(0);
    // "lightning" and "aim" have their own colours and any other kind falls to red. The kind is
    // also the glyph name, so a new kind needs a matching pictogram.
    Rgb base = kind == "lightning" ? hex(0x7B5CE6) : kind == "aim" ? hex(0x2F9BE0) : hex(0xF0584A);
    kit::roundButton(cr, c, c - 1, r, base);
    glyphs::draw(cr, kind, c, c - 1, r * 1.15, pal::white);
}

} // namespace

// The painters above have internal linkage, so this registration is how other code reaches them.
// The strings are lookup keys: renaming one means changing whatever asks for it.
void addButtonArt(Painters& p) {
    p.add("button", candy);
    p.add("close_button", closeButton);
    p.add("glass_bubble", glassBubble);
    p.add("round_icon_button", roundIconButton);
    p.add("toggle", toggle);
    p.add("off_badge", offBadge);
    p.add("share_button", shareButton);
    p.add("menu_button", menuButton);
    p.add("start_button", startButton);
    p.add("arrow_button", arrowButton);
    p.add("exchange_button", exchangeButton);
    p.add("prop_button", propButton);
}

} // namespace assetgen
