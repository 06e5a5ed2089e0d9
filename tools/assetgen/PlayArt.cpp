// The play screen's own pieces: aim arrow, basket, notice board, lines, buckets.

#include <cmath>

#include "DrawKit.h"
#include "Painters.h"
#include "Symbols.h"

namespace assetgen {

namespace {

void aimArrow(cairo_t* cr, const Paint& p, Rng&) {
    // Points up from its bottom centre (the girl's hands); the lower part stays empty so the
    // arrow starts above her head, dots brightening towards the head.
    double cx = p.w / 2.0;
    double gap = p.h * 0.48;
    int dots = 5;
    for (int i = 0; i < dots; ++i) {
        // The dots climb in equal steps that would reach 46 after the last one. With p.h = 300
        // they go from 156 up to 68 in steps of 22, clear of the arrowhead, which ends at 34. The
        // picture must be higher than about 88 for the steps to lead upwards.
        double y = p.h - gap - i * (p.h - gap - 46) / dots;
        kit::ellipse(cr, cx, y, 5, 5);
        kit::setColour(cr, pal::white, 0.45 + i * 0.12);
        cairo_fill_preserve(cr);
        kit::outline(cr, pal::blue, 1.5, 0.7);
        cairo_new_path(cr);
    }
    double tip = 4, base = 34;
    cairo_move_to(cr, cx, tip);
    cairo_line_to(cr, cx + p.w / 2.0 - 3, base);
    // The middle of the base is pulled up by 8, which notches the arrowhead. The margin of 3 at
    // the sides leaves room for its outline.
    cairo_line_to(cr, cx, base - 8);
    cairo_line_to(cr, cx - p.w / 2.0 + 3, base);
    cairo_close_path(cr);
    kit::setColour(cr, pal::white);
    cairo_fill_preserve(cr);
    kit::outline(cr, pal::blue, 2.5);
    cairo_new_path(cr);
}

void basket(cairo_t* cr, const Paint& p, Rng&) {
    double w = p.w, h = p.h;
    double top = h * 0.3;
    cairo_move_to(cr, 6, top);
    cairo_line_to(cr, w - 6, top);
    cairo_line_to(cr, w - 18, h - 4);
    cairo_line_to(cr, 18, h - 4);
    cairo_close_path(cr);
    kit::fillVertical(cr, hex(0xE0A860), hex(0xA86E32), top, h);
    cairo_save(cr);
    // The same trapezoid again, now as the clip for the weave, whose lines run straight across the
    // whole picture.
    cairo_move_to(cr, 6, top);
    cairo_line_to(cr, w - 6, top);
    cairo_line_to(cr, w - 18, h - 4);
    cairo_line_to(cr, 18, h - 4);
    cairo_close_path(cr);
    cairo_clip(cr);
    // Woven pattern.
    for (double y = top + 6; y < h; y += 10) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    for (double x = 0; x < w; x += 14) {
        cairo_move_to(cr, x, top);
        cairo_line_to(cr, x + 4, h);
    }
    kit::setColour(cr, hex(0x7A4A1E), 0.5);
    cairo_set_line_width(cr, 2);
    // All the lines are stroked as one path, so the half transparent colour does not get darker
    // where they cross.
    cairo_stroke(cr);
    cairo_restore(cr);
    // The rim comes last and covers the flat upper edge, from 8 above it to 6 below.
    kit::gradientBox(cr, 2, top - 8, w - 4, 14, 7, hex(0xF0C078), hex(0xB8803E), top - 8, top + 6, hex(0x6E4522), 2);
}

void noticeBoard(cairo_t* cr, const Paint& p, Rng& rng) {
    // A sign on a post: lettering and the counter sit on the plate's lower part.
    double w = p.w, h = p.h;
    double plateTop = 10, plateBottom = h * 0.62;
    // The post is painted before the plate and begins 10 behind its lower edge, so no gap can
    // show. At h = 200 the plate spans 10 to 124 and the post 114 to 198.
    cairo_rectangle(cr, w / 2 - 9, plateBottom - 10, 18, h - plateBottom + 8);
    kit::fillVertical(cr, hex(0x9C6B3A), hex(0x6E4522), plateBottom, h);
    kit::ellipse(cr, w / 2, h - 6, 30, 6);
    kit::setColour(cr, pal::foliageDark);
    cairo_fill(cr);
    kit::shadow(cr, 6, plateTop, w - 12, plateBottom - plateTop, 16, 0.3);
    kit::wood(cr, 6, plateTop, w - 12, plateBottom - plateTop, 16, rng);
    // The dark field for the lettering leaves 34 free at the top for leaves and nail and 10 at the
    // bottom: at h = 200 it runs from 44 to 114.
    kit::roundedRect(cr, 16, plateTop + 34, w - 32, plateBottom - plateTop - 44, 10);
    kit::setColour(cr, hex(0x4A2A10), 0.55);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) kit::leaf(cr, 22 + i * 10, plateTop + 6, 26, 8, -0.3 - i * 0.5, pal::foliage);
    kit::ellipse(cr, w - 24, plateTop + 16, 6, 6);
    kit::setColour(cr, hex(0xD0D4D8));
    cairo_fill(cr);
}

void terminalLine(cairo_t* cr, const Paint& p, Rng&) {
    double cy = p.h / 2.0;
    // Each period of 30 holds a gap of 2, a red dash of 18 and a white one of 10. The last period
    // may run past the right edge, where it is cropped.
    for (double x = 0; x < p.w; x += 30) {
        kit::roundedRect(cr, x + 2, cy - 4, 18, 8, 4);
        kit::setColour(cr, hex(0xE8412C));
        cairo_fill(cr);
        kit::roundedRect(cr, x + 20, cy - 4, 10, 8, 4);
        kit::setColour(cr, pal::white);
        cairo_fill(cr);
    }
}

void pressBoard(cairo_t* cr, const Paint& p, Rng& rng) {
    // The descending ceiling: a heavy beam with rivets and chains.
    double beamY = 40, beamH = p.h - 50;
    for (int i = 0; i < 2; ++i) {
        double x = p.w * (0.2 + 0.6 * i);
        // Links are placed at y 0, 12, 24 and 36. The last one reaches below the beam's top at 40,
        // and the beam, painted afterwards, hides its end so that the chain seems attached.
        for (double y = 0; y < beamY + 6; y += 12) {
            kit::ellipse(cr, x, y + 6, 5, 7);
            kit::setColour(cr, hex(0x6B7580));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
    kit::shadow(cr, 0, beamY, p.w, beamH, 14, 0.35);
    kit::wood(cr, 0, beamY, p.w, beamH, 14, rng);
    // The beam ends at p.h - 10, so this metal strip spans p.h - 28 to p.h - 16, and the rivets at
    // p.h - 22 sit on its middle.
    cairo_rectangle(cr, 0, beamY + beamH - 18, p.w, 12);
    kit::fillVertical(cr, hex(0xB8C2CC), hex(0x6B7580), beamY + beamH - 18, beamY + beamH - 6);
    for (double x = 20; x < p.w; x += 60) {
        kit::ellipse(cr, x, beamY + beamH - 12, 3, 3);
        kit::setColour(cr, hex(0xE6EAF0));
        cairo_fill(cr);
    }
}

// The colour number selects both the paint from bubbleColour and the symbol, so the two cannot
// disagree.
struct Bucket {
    double x, topUp;   // centre x; rim height above the bottom of the screen
    int colour;
};

void foregroundBuckets(cairo_t* cr, const Paint& p, Rng& rng) {
    double w = p.w, h = p.h;
    // Heights follow the buckets' bodies: 0.04 / 0.02 / 0.03 / 0.02 / 0.038 of 1334.
    const Bucket buckets[] = {{75, 53.4, 1}, {225, 26.7, 5}, {375, 40.0, 2}, {532.5, 26.7, 4}, {675, 50.7, 3}};
    cairo_rectangle(cr, 0, h - 22, w, 22);
    kit::fillVertical(cr, hex(0x4FAE58), hex(0x3A8E44), h - 22, h);
    // Blades are 6 wide and at least 7 apart, so they do not overlap. Their feet start 4 below the
    // top of the grass strip, which leaves no gap between them.
    for (double x = 0; x < w; x += rng.range(7, 13)) {
        double hgt = rng.range(8, 18);
        cairo_move_to(cr, x, h - 18);
        cairo_line_to(cr, x + 3, h - 18 - hgt);
        cairo_line_to(cr, x + 6, h - 18);
        cairo_close_path(cr);
    }
    kit::setColour(cr, hex(0x5CC172));
    cairo_fill(cr);
    // The centres are fixed and do not scale with w: the last bucket's body reaches 675 + 68 =
    // 743, so a narrower picture would crop it.
    for (const Bucket& b : buckets) {
        double top = h - b.topUp;
        double tw = 136, bw = 116;
        Rgb c = bubbleColour(b.colour);
        cairo_move_to(cr, b.x - tw / 2, top);
        cairo_line_to(cr, b.x + tw / 2, top);
        // The sides run 2 past the bottom edge, so the bucket has no visible base.
        cairo_line_to(cr, b.x + bw / 2, h + 2);
        cairo_line_to(cr, b.x - bw / 2, h + 2);
        cairo_close_path(cr);
        cairo_save(cr);
        // The clip keeps the path because the wood fill on the next line still needs it. It also
        // trims the staves and the colour band to the slanted sides.
        cairo_clip_preserve(cr);
        kit::fillVertical(cr, lighten(pal::wood, 0.15), darken(pal::wood, 0.15), top, h);
        for (double sx = b.x - tw / 2 + 17; sx < b.x + tw / 2; sx += 17) {
            cairo_move_to(cr, sx, top);
            cairo_line_to(cr, sx - (sx - b.x) * 0.15, h);
        }
        kit::setColour(cr, darken(pal::wood, 0.4), 0.7);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The colour band names the bucket's colour, the symbol names it without colour.
        double bandY = top + (h - top) * 0.35;
        cairo_rectangle(cr, b.x - tw / 2, bandY, tw, 18);
        kit::setColour(cr, c);
        cairo_fill(cr);
        cairo_rectangle(cr, b.x - tw / 2, bandY, tw, 18);
        kit::setColour(cr, darken(c, 0.4));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_restore(cr);
        // Drawn after the restore because the disc, with its radius of 15, stands 6 above and
        // below the band and must not be clipped.
        kit::ellipse(cr, b.x, bandY + 9, 15, 15);
        kit::setColour(cr, c);
        cairo_fill_preserve(cr);
        kit::outline(cr, pal::white, 2.5);
        cairo_new_path(cr);
        symbols::draw(cr, b.colour, b.x, bandY + 9, 20, 1.0);
        // Rim and dark opening.
        kit::ellipse(cr, b.x, top, tw / 2 + 2, 9);
        // The flat ellipses show the opening from slightly above and hide the straight top of the
        // body. The metal outline is stroked last so that it lies over both.
        kit::setColour(cr, darken(pal::wood, 0.35));
        cairo_fill(cr);
        kit::ellipse(cr, b.x, top, tw / 2 - 6, 6);
        kit::setColour(cr, hex(0x2E1A0C));
        cairo_fill(cr);
        kit::ellipse(cr, b.x, top, tw / 2 + 2, 9);
        kit::outline(cr, hex(0xB8C2CC), 3);
        cairo_new_path(cr);
    }
}

} // namespace

// Adds the pictures under their lookup names; repeating a name that another family uses would
// replace that family's painter or be replaced by it, depending on the order of the calls.
void addPlayArt(Painters& p) {
    p.add("aim_arrow", aimArrow);
    p.add("basket", basket);
    p.add("notice_board", noticeBoard);
    p.add("terminal_line", terminalLine);
    p.add("press_board", pressBoard);
    p.add("foreground_buckets", foregroundBuckets);
}

} // namespace assetgen
