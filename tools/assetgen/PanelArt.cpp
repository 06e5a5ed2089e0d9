// Panels, plates, insets, frames and bars: cream surfaces with wooden rims.

#include <cmath>

#include "DrawKit.h"
#include "Painters.h"

namespace assetgen {

namespace {

// The margin is 6 pixels at the left, top and right but 8 below, since 6 + (h - 14) ends at h - 8.
void panelPicture(cairo_t* cr, const Paint& p, Rng& rng) {
    kit::panel(cr, 6, 6, p.w - 12, p.h - 14, 36, 20, rng);
}

void titlePlate(cairo_t* cr, const Paint& p, Rng& rng) {
    // A wooden plate with a leafy knot on its left, so the title sits a little right of centre.
    double x = 10, y = 10, w = p.w - 20, h = p.h - 20;
    kit::shadow(cr, x, y, w, h, h * 0.45, 0.3);
    kit::wood(cr, x, y, w, h, h * 0.45, rng);
    kit::gradientBox(cr, x + 8, y + 8, w - 16, h - 16, h * 0.32, hex(0xFFCF5A), hex(0xF29A1E), y + 8, y + h - 8, hex(0xB5651D), 2);
    // The values -0.9, 0 and 0.9 spread three leaves evenly about the middle one. The red ellipse
    // shares their point and comes last, so it covers the place where they meet.
    for (int i = 0; i < 3; ++i) kit::leaf(cr, x + 18, y + h / 2, h * 0.5, h * 0.16, -0.9 + i * 0.9, pal::foliage);
    kit::ellipse(cr, x + 18, y + h / 2, 7, 7);
    kit::setColour(cr, hex(0xE8412C));
    cairo_fill(cr);
}

void inset(cairo_t* cr, const Paint& p, Rng&) {
    // The radius follows the height up to a cap: 60 high gives 21, while 100 high would give 35
    // and is held at 30.
    double r = std::fmin(p.h * 0.35, 30.0);
    kit::gradientBox(cr, 2, 2, p.w - 4, p.h - 4, r, hex(0xF3DDB0), hex(0xFBEBCB), 2, p.h - 2, hex(0xC9A16A), 2.5);
    // Inner shadow along the top edge: the inset reads as sunk into the panel.
    kit::roundedRect(cr, 4, 4, p.w - 8, std::fmin(14.0, p.h * 0.3), r * 0.6);
    kit::setColour(cr, hex(0x8B5A2B), 0.12);
    cairo_fill(cr);
}

void ribbonPlate(cairo_t* cr, const Paint& p, Rng&) {
    double x = 4, y = 8, w = p.w - 8, h = p.h - 16;
    Rgb red = hex(0xE94B3C);
    // Multiplying by side mirrors one tail to both ends, since subtracting side * offset always
    // moves inward. Each tail reaches 14% inward with its notch at 5%. The band starts at 8% and
    // is drawn afterwards, so it hides the tails' inner ends.
    for (int side = -1; side <= 1; side += 2) {
        double ex = side < 0 ? x : x + w;
        cairo_move_to(cr, ex, y + h * 0.25);
        cairo_line_to(cr, ex - side * w * 0.14, y + h * 0.25);
        cairo_line_to(cr, ex - side * w * 0.14, y + h * 1.0);
        cairo_line_to(cr, ex, y + h * 1.0);
        cairo_line_to(cr, ex - side * w * 0.05, y + h * 0.62);
        cairo_close_path(cr);
        kit::setColour(cr, darken(red, 0.25));
        cairo_fill(cr);
    }
    kit::gradientBox(cr, x + w * 0.08, y, w * 0.84, h * 0.86, 10, lighten(red, 0.15), darken(red, 0.1), y, y + h * 0.86, darken(red, 0.45), 2.5);
    kit::roundedRect(cr, x + w * 0.1, y + 5, w * 0.8, h * 0.86 - 10, 8);
    double dash[] = {5, 5};
    cairo_set_dash(cr, dash, 2, 0);
    kit::setColour(cr, pal::white, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The dash pattern stays in the context, so it is cleared here or later strokes would come out
    // dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void starRibbon(cairo_t* cr, const Paint& p, Rng&) {
    // An arch of ribbon for the three stars to sit on.
    double cx = p.w / 2.0;
    // The control points at 0.6 and 1.4 of cx mirror each other about the middle. They sit at 0.15
    // of the height, but the curve rises only to 0.3, because its midpoint takes a quarter from
    // the ends and three quarters from the controls.
    cairo_move_to(cr, 10, p.h * 0.75);
    cairo_curve_to(cr, cx * 0.6, p.h * 0.15, cx * 1.4, p.h * 0.15, p.w - 10, p.h * 0.75);
    cairo_line_to(cr, p.w - 22, p.h - 8);
    cairo_curve_to(cr, cx * 1.4, p.h * 0.42, cx * 0.6, p.h * 0.42, 22, p.h - 8);
    cairo_close_path(cr);
    kit::fillVertical(cr, hex(0x5FB8F5), hex(0x2F7FCF), 0, p.h);
    // The same outline is laid again for the rim. Change both copies together, or rim and fill
    // drift apart.
    cairo_move_to(cr, 10, p.h * 0.75);
    cairo_curve_to(cr, cx * 0.6, p.h * 0.15, cx * 1.4, p.h * 0.15, p.w - 10, p.h * 0.75);
    cairo_line_to(cr, p.w - 22, p.h - 8);
    cairo_curve_to(cr, cx * 1.4, p.h * 0.42, cx * 0.6, p.h * 0.42, 22, p.h - 8);
    cairo_close_path(cr);
    kit::outline(cr, hex(0x1E5A99), 2.5);
    cairo_new_path(cr);
}

void cutLine(cairo_t* cr, const Paint& p, Rng&) {
    double dash[] = {10, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, 4, p.h / 2.0);
    cairo_line_to(cr, p.w - 4, p.h / 2.0);
    kit::setColour(cr, hex(0xC9A16A));
    // Thin pictures get a thinner line: 4 high gives 2.4, and from 5 up it stays at 3.
    cairo_set_line_width(cr, std::fmin(3.0, p.h * 0.6));
    // Round caps add half the line width to each end of a dash, so at width 3 the 10 on, 6 off
    // pattern looks like 13 on, 3 off.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void propFrame(cairo_t* cr, const Paint& p, Rng&) {
    kit::gradientBox(cr, 6, 6, p.w - 12, p.h - 12, 26, hex(0xFFF9EA), hex(0xF5DEB0), 6, p.h - 6, hex(0xE59B2E), 5);
}

// The radius is half the inner height, which turns the short sides into half circles.
void moneyPlate(cairo_t* cr, const Paint& p, Rng&) {
    kit::gradientBox(cr, 3, 3, p.w - 6, p.h - 6, (p.h - 6) / 2.0, hex(0x7A4A22), hex(0x5C3317), 3, p.h - 3, hex(0xE5B46A), 2.5);
}

// The shadow goes first so the card covers it; its rectangle lies 2 pixels inside the card's on
// all four sides.
void storeCell(cairo_t* cr, const Paint& p, Rng&) {
    kit::shadow(cr, 8, 6, p.w - 16, p.h - 16, 22, 0.2);
    kit::gradientBox(cr, 6, 4, p.w - 12, p.h - 12, 22, hex(0xFFFFFF), hex(0xFFF0D2), 4, p.h - 8, hex(0xE0B26A), 3);
}

void darkPill(cairo_t* cr, const Paint& p, Rng&) {
    kit::gradientBox(cr, 2, 2, p.w - 4, p.h - 4, (p.h - 4) / 2.0, hex(0x6E4A8E), hex(0x4F3170), 2, p.h - 2, pal::white, 2, 0.8);
}

void barBg(cairo_t* cr, const Paint& p, Rng&) {
    kit::roundedRect(cr, 2, 2, p.w - 4, p.h - 4, (p.h - 4) / 2.0);
    kit::setColour(cr, hex(0x4A2E1A));
    // Keeps the path so the outline follows exactly the filled shape; cairo_new_path then drops
    // whatever is left of it.
    cairo_fill_preserve(cr);
    kit::outline(cr, hex(0xF5D9A8), 2.5);
    cairo_new_path(cr);
}

void barGlow(cairo_t* cr, const Paint& p, Rng&) {
    // Six pills, each 2.5 pixels further in, build the glow by overlapping: alpha is 0.07 at the
    // rim and 1 - 0.93^6, about 0.35, in the middle. The innermost is inset by 12.5, so the
    // picture must be more than 25 high.
    for (int i = 0; i < 6; ++i) {
        double g = i * 2.5;
        kit::roundedRect(cr, g, g, p.w - 2 * g, p.h - 2 * g, (p.h - 2 * g) / 2.0);
        kit::setColour(cr, hex(0xFFF2A0), 0.07);
        cairo_fill(cr);
    }
}

// Any other name, and a missing argument, gives the golden bar.
Rgb barColour(const std::string& name) {
    if (name == "blue") return hex(0x3FA4F5);
    if (name == "green") return hex(0x4FCB52);
    return hex(0xFFC02E);
}

void progressBar(cairo_t* cr, const Paint& p, Rng&) {
    Rgb c = barColour(p.arg(0));
    double r = p.h / 2.0;
    kit::roundedRect(cr, 0, 0, p.w, p.h, r);
    kit::fillVertical(cr, lighten(c, 0.35), darken(c, 0.12), 0, p.h);
    // Candy stripes.
    cairo_save(cr);
    // The pill becomes a clip so the stripes stop at its round ends. It is lifted again before the
    // highlight is drawn.
    kit::roundedRect(cr, 0, 0, p.w, p.h, r);
    cairo_clip(cr);
    // Stripes start one height left of the picture because they lean right. At height 20 each is
    // 10 wide, leans by 10 and repeats every 24. The step depends on the height, so the loop needs
    // a height above zero to end.
    for (double x = -p.h; x < p.w + p.h; x += p.h * 1.2) {
        cairo_move_to(cr, x, p.h);
        cairo_line_to(cr, x + p.h * 0.5, p.h);
        cairo_line_to(cr, x + p.h, 0);
        cairo_line_to(cr, x + p.h * 0.5, 0);
        cairo_close_path(cr);
    }
    kit::setColour(cr, pal::white, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    kit::roundedRect(cr, r * 0.6, p.h * 0.12, p.w - r * 1.2, p.h * 0.28, p.h * 0.14);
    kit::setColour(cr, pal::white, 0.5);
    cairo_fill(cr);
}

void progressFrame(cairo_t* cr, const Paint& p, Rng&) {
    double r = (p.h - 4) / 2.0;
    kit::gradientBox(cr, 2, 2, p.w - 4, p.h - 4, r, hex(0x8B5A2B), hex(0x6A3F1C), 2, p.h - 2, hex(0x4A2A10), 2.5);
    // Centres a groove 30 pixels high: a picture 50 high gets an inset of 10. Below 38 the inset
    // stays at 4 and the groove shrinks instead, so 34 high leaves 26.
    double inset = (p.h - 30) / 2.0;
    if (inset < 4) inset = 4;
    kit::roundedRect(cr, inset + 4, inset, p.w - 2 * inset - 8, p.h - 2 * inset, (p.h - 2 * inset) / 2.0);
    kit::setColour(cr, hex(0x3A220E));
    cairo_fill(cr);
}

void softGlow(cairo_t* cr, const Paint& p, Rng&) {
    cairo_save(cr);
    cairo_translate(cr, p.w / 2.0, p.h / 2.0);
    // Scaling makes the unit circle an ellipse that touches the picture's edges. The gradient is
    // set as source under the same scale, so it fades to nothing exactly there.
    cairo_scale(cr, p.w / 2.0, p.h / 2.0);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.6, 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.95, 0.6, 0);
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void topBar(cairo_t* cr, const Paint& p, Rng& rng) {
    // A wooden beam under a fringe of leaves; hangs from the top edge. Below the beam there is
    // only its shadow: the beam's lower edge is the board's top line. It reaches the picture's
    // top so that rows scrolled up behind it never show between the leaves.
    double beamY = 0, beamH = p.h - 11;
    // Beam and shadow run 10 to 12 pixels past both sides, which puts their rounded ends outside
    // the picture.
    kit::shadow(cr, -10, beamY, p.w + 20, beamH, 18, 0.35);
    kit::wood(cr, -12, beamY, p.w + 24, beamH, 18, rng);
    // The leaves draw from one random stream, so adding or removing a draw here changes every leaf
    // after it, including those along the lower edge.
    for (double x = -10; x < p.w + 10; x += 26) {
        double len = rng.range(22, 34);
        kit::leaf(cr, x, rng.range(6, 14), len, len * 0.32, rng.range(0.6, 2.5), rng.unit() < 0.5 ? pal::foliage : pal::foliageDark);
    }
    for (double x = 20; x < p.w; x += rng.range(70, 120)) {
        double len = rng.range(24, 32);
        // Lying along the lower edge, never hanging over the board.
        kit::leaf(cr, x, beamY + beamH - 7, len, len * 0.3, rng.range(-0.25, 0.25), pal::foliageDark);
    }
}

void badge(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = p.w / 2.0 - 3;
    kit::ellipse(cr, c, c + 1.5, r, r);
    kit::setColour(cr, hex(0x8A1C14));
    cairo_fill(cr);
    kit::ellipse(cr, c, c, r, r);
    kit::fillVertical(cr, hex(0xFF7A5E), hex(0xE0362A), c - r, c + r);
    kit::ellipse(cr, c, c, r, r);
    kit::outline(cr, pal::white, 2.5);
    cairo_new_path(cr);
}

void petFrame(cairo_t* cr, const Paint& p, Rng&) {
    kit::gradientBox(cr, 4, 4, p.w - 8, p.h - 8, 22, hex(0xDFF4FF), hex(0xA8DCF5), 4, p.h - 4, hex(0xF29A1E), 6);
    kit::roundedRect(cr, 9, 9, p.w - 18, p.h - 18, 17);
    kit::outline(cr, pal::white, 2, 0.8);
    cairo_new_path(cr);
}

void awardFrame(cairo_t* cr, const Paint& p, Rng&) {
    kit::gradientBox(cr, 4, 4, p.w - 8, p.h - 8, 20, hex(0xFFFDF6), hex(0xFFE9C2), 4, p.h - 4, hex(0xF06A8A), 4);
    // The pink band covers 12% to 26% of the height and stops 8 pixels short of each side.
    cairo_rectangle(cr, 8, p.h * 0.12, p.w - 16, p.h * 0.14);
    kit::setColour(cr, hex(0xFFD6E2));
    cairo_fill(cr);
}

void cover(cairo_t* cr, const Paint& p, Rng&) {
    kit::roundedRect(cr, 4, 4, p.w - 8, p.h - 8, 20);
    kit::setColour(cr, hex(0x3A2A20));
    cairo_fill(cr);
}

void giftPanel(cairo_t* cr, const Paint& p, Rng& rng) {
    kit::panel(cr, 6, 6, p.w - 12, p.h - 12, 40, 22, rng);
    // Confetti on the cream.
    for (int i = 0; i < 40; ++i) {
        // Keeps pieces 40 pixels from the edges, so the panel must be larger than 80 each way.
        double x = rng.range(40, p.w - 40), y = rng.range(40, p.h - 40);
        const Rgb cols[] = {pal::pink, pal::yellow, pal::green, pal::blue, pal::purple};
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Half a turn is enough, as a rectangle looks the same after 180 degrees. Translating
        // first makes each piece turn about its own centre.
        cairo_rotate(cr, rng.range(0, 3.14));
        cairo_rectangle(cr, -4, -2, 8, 4);
        kit::setColour(cr, cols[i % 5], 0.35);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// Like badge, takes its vertical centre from the width and so expects a square picture.
void iconPlate(cairo_t* cr, const Paint& p, Rng&) {
    double c = p.w / 2.0, r = p.w / 2.0 - 4;
    kit::ellipse(cr, c, c, r, r);
    kit::fillVertical(cr, hex(0xFFFFFF), hex(0xFFE2A8), c - r, c + r);
    kit::ellipse(cr, c, c, r, r);
    kit::outline(cr, hex(0xF2A33A), 4);
    cairo_new_path(cr);
}

void petWindow(cairo_t* cr, const Paint& p, Rng& rng) {
    // A window onto a meadow: sky, hills, with a cream caption band along the top.
    double x = 8, y = 8, w = p.w - 16, h = p.h - 16;
    // The wood starts 4 pixels from the picture's edge and the opening 16, which leaves a rim of
    // 12.
    kit::wood(cr, x - 4, y - 4, w + 8, h + 8, 22, rng);
    kit::roundedRect(cr, x + 8, y + 8, w - 16, h - 16, 16);
    kit::fillVertical(cr, pal::skyTop, pal::skyBottom, y, y + h);
    cairo_save(cr);
    // The opening is laid again as a clip, so hills, cloud and caption band cannot spill onto the
    // wooden rim.
    kit::roundedRect(cr, x + 8, y + 8, w - 16, h - 16, 16);
    cairo_clip(cr);
    // Both hills are centred below the window, so only their tops show, at about 0.73 and 0.76 of
    // the height.
    kit::ellipse(cr, x + w * 0.25, y + h * 1.05, w * 0.5, h * 0.32);
    kit::setColour(cr, pal::foliage);
    cairo_fill(cr);
    kit::ellipse(cr, x + w * 0.8, y + h * 1.1, w * 0.5, h * 0.34);
    kit::setColour(cr, pal::foliageDark);
    cairo_fill(cr);
    kit::cloud(cr, x + w * 0.55, y + h * 0.32, w * 0.3, h * 0.22);
    kit::setColour(cr, pal::white, 0.9);
    cairo_fill(cr);
    // Drawn last to lie over the scene. It starts 8 pixels above the opening, so at h = 200 the
    // band is 52 high and 44 of it shows.
    cairo_rectangle(cr, x, y, w, h * 0.26);
    kit::setColour(cr, pal::cream, 0.92);
    cairo_fill(cr);
    cairo_restore(cr);
}

void portraitWindow(cairo_t* cr, const Paint& p, Rng& rng) {
    double x = 6, y = 6, w = p.w - 12, h = p.h - 12;
    kit::wood(cr, x, y, w, h, 30, rng);
    kit::roundedRect(cr, x + 12, y + 12, w - 24, h - 24, 22);
    kit::fillVertical(cr, hex(0x9FC7E0), hex(0x6E9AB8), y, y + h);
}

void shade(cairo_t* cr, const Paint& p, Rng&) {
    kit::roundedRect(cr, 4, 4, p.w - 8, p.h - 8, 22);
    // At 0.6 opacity, 40% of whatever lies behind still comes through.
    kit::setColour(cr, hex(0x1A1420), 0.6);
    cairo_fill(cr);
}

void speechBubble(cairo_t* cr, const Paint& p, Rng&) {
    // Tail at the lower left, where the girl stands.
    double x = 26, y = 8, w = p.w - 34, h = p.h - 30;
    kit::shadow(cr, x, y, w, h, 34, 0.2);
    kit::roundedRect(cr, x, y, w, h, 34);
    // The tail starts inside the box and joins its path, so one fill paints both without a seam.
    cairo_move_to(cr, x + 20, y + h - 10);
    cairo_line_to(cr, 4, p.h - 6);
    cairo_line_to(cr, x + 64, y + h - 4);
    cairo_close_path(cr);
    kit::setColour(cr, pal::white);
    cairo_fill(cr);
    kit::roundedRect(cr, x, y, w, h, 34);
    kit::outline(cr, hex(0x5FB8F5), 4);
    cairo_new_path(cr);
    // An open path, so no line is drawn across the mouth of the tail.
    cairo_move_to(cr, x + 24, y + h);
    cairo_line_to(cr, 6, p.h - 8);
    cairo_line_to(cr, x + 60, y + h);
    kit::outline(cr, hex(0x5FB8F5), 4);
    cairo_new_path(cr);
    // Wipes out the box's outline between the tail's legs, from x + 26 to x + 58, so box and tail
    // read as one shape. It has to follow both outlines.
    cairo_rectangle(cr, x + 26, y + h - 4, 32, 6);
    kit::setColour(cr, pal::white);
    cairo_fill(cr);
}

void woodSign(cairo_t* cr, const Paint& p, Rng& rng) {
    kit::shadow(cr, 3, 3, p.w - 6, p.h - 8, 12, 0.3);
    kit::wood(cr, 3, 3, p.w - 6, p.h - 8, 12, rng);
    // Stepping from -1 to 1 by 2 gives the two nail holes, 14 pixels in from the left and right
    // sides.
    for (int i = -1; i <= 1; i += 2) {
        kit::ellipse(cr, p.w / 2.0 + i * (p.w / 2.0 - 14), 12, 3, 3);
        kit::setColour(cr, hex(0x3A220E));
        cairo_fill(cr);
    }
}

void rope(cairo_t* cr, const Paint& p, Rng&) {
    // Two ropes from the top edge down to the sign's nail holes.
    for (int i = -1; i <= 1; i += 2) {
        // The ropes hang 5 pixels from the sides and the holes of woodSign 14, so they meet when
        // both pictures are centred and the rope's is 18 narrower: holes at 14 and 186 in a sign
        // 200 wide match ropes at 5 and 177 in a picture 182 wide, shifted by 9.
        double x = p.w / 2.0 + i * (p.w / 2.0 - 5);   // over the sign's nail holes
        for (double y = 0; y < p.h; y += 7) {
            // Odd and even beads swing to opposite sides and take different browns, which gives
            // the twist. A bead is 8.4 high and the step is 7, so they overlap without gaps.
            kit::ellipse(cr, x + (int(y / 7) % 2 ? 1.2 : -1.2), y + 3.5, 3.6, 4.2);
            kit::setColour(cr, int(y / 7) % 2 ? hex(0xC89A5A) : hex(0xA87A3E));
            cairo_fill(cr);
        }
    }
}

} // namespace

// The painters are local to their namespace, so these strings are the way to reach them. A
// manifest's painter field must spell them exactly; renaming one means changing the manifests too.
void addPanelArt(Painters& p) {
    p.add("panel", panelPicture);
    p.add("title_plate", titlePlate);
    p.add("inset", inset);
    p.add("ribbon_plate", ribbonPlate);
    p.add("star_ribbon", starRibbon);
    p.add("cut_line", cutLine);
    p.add("prop_frame", propFrame);
    p.add("money_plate", moneyPlate);
    p.add("store_cell", storeCell);
    p.add("dark_pill", darkPill);
    p.add("bar_bg", barBg);
    p.add("bar_glow", barGlow);
    p.add("progress_bar", progressBar);
    p.add("progress_frame", progressFrame);
    p.add("soft_glow", softGlow);
    p.add("top_bar", topBar);
    p.add("badge", badge);
    p.add("pet_frame", petFrame);
    p.add("award_frame", awardFrame);
    p.add("cover", cover);
    p.add("gift_panel", giftPanel);
    p.add("icon_plate", iconPlate);
    p.add("pet_window", petWindow);
    p.add("portrait_window", portraitWindow);
    p.add("shade", shade);
    p.add("speech_bubble", speechBubble);
    p.add("wood_sign", woodSign);
    p.add("rope", rope);
}

} // namespace assetgen
