// Backgrounds and scenery: sky, hills, clouds, trees, islands, waves, the pet house.

#include <cmath>

#include "DrawKit.h"
#include "Painters.h"
#include "Symbols.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

void sky(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    kit::fillVertical(cr, pal::skyTop, pal::skyBottom, 0, h);
}

// Draws a crest from two joined curves and closes it down to h. Y grows downward, so a smaller
// value is higher: with top 100 and bulge 50 the crest starts at 130, passes 110 at three quarters
// of the width and ends at 105.
void hill(cairo_t* cr, double w, double top, double h, double bulge, Rgb c) {
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, top + bulge * 0.6);
    cairo_curve_to(cr, w * 0.25, top - bulge * 0.3, w * 0.55, top + bulge, w * 0.75, top + bulge * 0.2);
    cairo_curve_to(cr, w * 0.88, top - bulge * 0.2, w * 0.95, top, w, top + bulge * 0.1);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    kit::fillVertical(cr, lighten(c, 0.1), darken(c, 0.1), top, h);
}

// Each cloud is 140 to 260 wide and 45% as high. The x range starts at -40 and ends 40 past the
// flush-right position, so clouds may be cut by the picture's sides.
void clouds(cairo_t* cr, double w, double y0, double y1, int n, Rng& rng, double alpha) {
    for (int i = 0; i < n; ++i) {
        double cw = rng.range(140, 260), ch = cw * 0.45;
        kit::cloud(cr, rng.range(-40, w - cw + 40), rng.range(y0, y1), cw, ch);
        kit::setColour(cr, pal::white, alpha);
        cairo_fill(cr);
    }
}

// Piles up five ellipses, three dark and two light. Each centre sits 0.8 r above by while the
// vertical radius is 0.9 r, so every blob dips slightly below the base line and the bush does not
// float.
void bush(cairo_t* cr, double cx, double by, double w, Rng& rng) {
    for (int i = 0; i < 5; ++i) {
        double r = w * rng.range(0.18, 0.3);
        kit::ellipse(cr, cx + rng.range(-0.35, 0.35) * w, by - r * 0.8, r, r * 0.9);
        kit::setColour(cr, i % 2 ? pal::foliage : pal::foliageDark);
        cairo_fill(cr);
    }
}

// Collects all the blades in one path and fills them once. A blade is 6 wide and the step is at
// least 8, so neighbours never overlap. Callers pass a y 2 below the top of the ground strip to
// hide the seam.
void grassTufts(cairo_t* cr, double w, double y, Rng& rng, Rgb c) {
    for (double x = 0; x < w; x += rng.range(8, 16)) {
        double hgt = rng.range(6, 14);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 3, y - hgt);
        cairo_line_to(cr, x + 6, y);
        cairo_close_path(cr);
    }
    kit::setColour(cr, c);
    cairo_fill(cr);
}

void flowers(cairo_t* cr, double w, double y0, double y1, int n, Rng& rng) {
    const Rgb cols[] = {pal::pink, pal::yellow, pal::white, hex(0xFF8A5B)};
    for (int i = 0; i < n; ++i) {
        double x = rng.range(10, w - 10), y = rng.range(y0, y1), r = rng.range(3, 5.5);
        // Five petals, 72 degrees apart, go into one path and share one fill. They reach at most
        // 1.7 r, about 9.4, from the centre, which the margin of 10 in x keeps inside the sides.
        for (int k = 0; k < 5; ++k) {
            double a = k * 2 * kPi / 5;
            kit::ellipse(cr, x + std::cos(a) * r, y + std::sin(a) * r, r * 0.7, r * 0.7);
        }
        kit::setColour(cr, cols[i % 4]);
        cairo_fill(cr);
        kit::ellipse(cr, x, y, r * 0.5, r * 0.5);
        kit::setColour(cr, hex(0xF5A623));
        cairo_fill(cr);
    }
}

// Draws 16 wedges, one every 22.5 degrees and each 11.25 degrees wide, so rays and gaps are equal.
// The gradient reaches zero alpha at r, which leaves no hard outer edge.
void sunRays(cairo_t* cr, double cx, double cy, double r, double alpha) {
    for (int i = 0; i < 16; ++i) {
        double a = i * kPi / 8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, r, a, a + kPi / 16);
        cairo_close_path(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 0.9, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 0.9, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this gives up only the one
    // from the create call.
    cairo_pattern_destroy(g);
}

// Paints back to front, each layer covering the lower part of the one before. Ground heights are
// measured from the bottom edge, so a taller picture gains sky only. The layers share one rng in
// call order: adding or dropping a draw changes the random shapes of every later layer.
void playBackground(cairo_t* cr, const Paint& p, Rng& rng) {
    double w = p.w, h = p.h;
    sky(cr, w, h);
    clouds(cr, w, 160, 700, 5, rng, 0.35);
    // Far and near hills behind the shooter; the board area above stays calm sky.
    hill(cr, w, h - 430, h, 60, hex(0x8FD6A0));
    hill(cr, w, h - 330, h, 50, hex(0x5CC172));
    cairo_rectangle(cr, 0, h - 250, w, 250);
    kit::fillVertical(cr, hex(0x58BE62), hex(0x3E9E4E), h - 250, h);
    grassTufts(cr, w, h - 248, rng, hex(0x6ACB70));
    flowers(cr, w, h - 230, h - 120, 22, rng);
    // A dirt path to where the girl stands.
    kit::ellipse(cr, w / 2, h - 100, 140, 28);
    kit::setColour(cr, hex(0xD9B77A), 0.8);
    cairo_fill(cr);
}

void bubbleCluster(cairo_t* cr, double cx, double cy, double r, Rng&) {
    // The game's emblem: a pyramid of the five colours.
    const int rows[] = {3, 2, 1};
    int colour = 1;
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < rows[row]; ++i) {
            // Centres the row on cx. The divisor must be 2.0: a row of two needs offsets of -0.5
            // and 0.5, which integer division would lose. With r 52 neighbours stand 106.6 apart.
            double x = cx + (i - (rows[row] - 1) / 2.0) * r * 2.05;
            // The first row sits on cy and later rows rise from it, so cy is the centre line of
            // the bottom row, not of the pyramid.
            double y = cy - row * r * 1.8;
            kit::ellipse(cr, x + 3, y + 5, r, r);
            kit::setColour(cr, pal::black, 0.12);
            cairo_fill(cr);
            kit::sphere(cr, x, y, r, bubbleColour(colour));
            symbols::draw(cr, colour, x, y, r * 1.05);
            kit::highlight(cr, x, y, r);
            // Wraps from 5 back to 1, so the six bubbles take colours 1, 2, 3, then 4, 5, then 1
            // at the tip. The same number picks both the ball's colour and its symbol.
            colour = colour % 5 + 1;
        }
    }
}

// The rays go straight onto the sky so that clouds and hills cover them, and the bubble cluster
// comes last so that nothing hides it. Rays and cluster are placed by fractions of the height, the
// ground by fixed distances from the bottom.
void menuBackground(cairo_t* cr, const Paint& p, Rng& rng) {
    double w = p.w, h = p.h;
    sky(cr, w, h);
    sunRays(cr, w / 2, h * 0.36, w * 0.8, 0.35);
    clouds(cr, w, 120, 520, 6, rng, 0.85);
    hill(cr, w, h - 520, h, 80, hex(0x8FD6A0));
    hill(cr, w, h - 400, h, 60, hex(0x5CC172));
    cairo_rectangle(cr, 0, h - 290, w, 290);
    kit::fillVertical(cr, hex(0x58BE62), hex(0x3E9E4E), h - 290, h);
    grassTufts(cr, w, h - 288, rng, hex(0x6ACB70));
    flowers(cr, w, h - 270, h - 60, 30, rng);
    bush(cr, 40, h - 280, 140, rng);
    bush(cr, w - 40, h - 300, 160, rng);
    bubbleCluster(cr, w / 2, h * 0.43, 52, rng);
}

// Uses the same layering as menuBackground with higher hills and ground, and without the flowers
// and bushes.
void loadingBackground(cairo_t* cr, const Paint& p, Rng& rng) {
    double w = p.w, h = p.h;
    sky(cr, w, h);
    sunRays(cr, w / 2, h * 0.4, w * 0.9, 0.3);
    clouds(cr, w, 100, 600, 6, rng, 0.8);
    hill(cr, w, h - 560, h, 70, hex(0x8FD6A0));
    hill(cr, w, h - 450, h, 60, hex(0x5CC172));
    cairo_rectangle(cr, 0, h - 340, w, 340);
    kit::fillVertical(cr, hex(0x58BE62), hex(0x3E9E4E), h - 340, h);
    grassTufts(cr, w, h - 338, rng, hex(0x6ACB70));
    bubbleCluster(cr, w / 2, h * 0.42, 60, rng);
}

void petHouse(cairo_t* cr, const Paint& p, Rng& rng) {
    double w = p.w, h = p.h;
    // Wall: a cream room framed in wood; roof above the title line.
    double wallTop = h * 0.3;
    kit::shadow(cr, 30, wallTop, w - 60, h - wallTop - 10, 30, 0.3);
    kit::wood(cr, 24, wallTop, w - 48, h - wallTop - 6, 30, rng);
    kit::roundedRect(cr, 46, wallTop + 20, w - 92, h - wallTop - 48, 22);
    kit::fillVertical(cr, hex(0xFFF4DC), hex(0xF6DDB0), wallTop, h);
    // Wallpaper dots.
    cairo_save(cr);
    // Repeats the cream panel's outline as a clip, so hearts near the edge and the floor strip
    // below cannot spill over the wooden frame or its rounded corners.
    kit::roundedRect(cr, 46, wallTop + 20, w - 92, h - wallTop - 48, 22);
    cairo_clip(cr);
    // Odd rows shift by 23, half of the 46 spacing, which staggers the hearts. The first row lies
    // 40 below wallTop and gives 0, the second 86 below and gives 1.
    for (double y = wallTop + 40; y < h; y += 46)
        for (double x = 70 + (int((y - wallTop) / 46) % 2) * 23; x < w - 50; x += 46) {
            kit::heart(cr, x, y, 10);
            kit::setColour(cr, hex(0xF3C6A8), 0.6);
            cairo_fill(cr);
        }
    // The floor covers the hearts already painted there. The panel ends at h - 28, so the clip
    // leaves only the part from h - 150 to h - 28 visible.
    cairo_rectangle(cr, 46, h - 150, w - 92, 150);
    kit::fillVertical(cr, hex(0xC98D52), hex(0xA9713C), h - 150, h);
    // Drops the clip before the roof, whose eaves reach the picture's sides.
    cairo_restore(cr);
    // Roof with its eaves reaching past the wall.
    cairo_move_to(cr, 0, wallTop + 26);
    cairo_line_to(cr, w / 2, 8);
    cairo_line_to(cr, w, wallTop + 26);
    cairo_line_to(cr, w - 30, wallTop + 50);
    cairo_line_to(cr, w / 2, 50);
    cairo_line_to(cr, 30, wallTop + 50);
    cairo_close_path(cr);
    kit::fillVertical(cr, hex(0xF0584A), hex(0xB8322A), 8, wallTop + 50);
    // Filling consumed the roof's path, so its upper edge is traced again. It stays open, which
    // keeps the dark line off the underside.
    cairo_move_to(cr, 0, wallTop + 26);
    cairo_line_to(cr, w / 2, 8);
    cairo_line_to(cr, w, wallTop + 26);
    kit::outline(cr, hex(0x7A1C14), 6);
    cairo_new_path(cr);
    // Round attic window with a paw.
    kit::ellipse(cr, w / 2, wallTop * 0.55, 46, 46);
    kit::setColour(cr, hex(0xFFF4DC));
    // Keeps the circle as the current path so that the outline can follow it.
    cairo_fill_preserve(cr);
    kit::outline(cr, pal::wood, 8);
    cairo_new_path(cr);
    kit::heartIcon(cr, w / 2, wallTop * 0.55, 46, pal::pink);
}

// Draws the same cloud twice, the pale blue one 6 lower, so that it shows as a shaded rim under
// the white one.
void cloudPicture(cairo_t* cr, const Paint& p, Rng&) {
    kit::cloud(cr, 4, 8, p.w - 8, p.h - 10);
    kit::setColour(cr, hex(0xC8E6F5));
    cairo_fill(cr);
    kit::cloud(cr, 4, 2, p.w - 8, p.h - 10);
    kit::fillVertical(cr, pal::white, hex(0xEAF6FD), 0, p.h);
}

void tree(cairo_t* cr, const Paint& p, Rng& rng) {
    int crowns = int(p.num(0, 1));
    double w = p.w, h = p.h;
    for (int c = 0; c < crowns; ++c) {
        // A single crown is centred; of two, the first stands at 0.3 w and the second at 0.72 w.
        // The first is also scaled to 0.85 with a lower top, so it looks farther away. These
        // positions suit one or two crowns.
        double cx = crowns == 1 ? w / 2 : w * (0.3 + 0.42 * c);
        double scale = crowns == 1 ? 1.0 : (c == 0 ? 0.85 : 1.0);
        double trunkW = 26 * scale, top = h * (c == 0 && crowns > 1 ? 0.4 : 0.35);
        cairo_move_to(cr, cx - trunkW / 2, h);
        cairo_line_to(cr, cx - trunkW * 0.35, top);
        cairo_line_to(cr, cx + trunkW * 0.35, top);
        cairo_line_to(cr, cx + trunkW / 2, h);
        cairo_close_path(cr);
        kit::fillVertical(cr, hex(0x9C6B3A), hex(0x6E4522), top, h);
        double cr0 = w * (crowns == 1 ? 0.42 : 0.26) * scale;
        double cy = top - cr0 * 0.2;
        // Seven dark ellipses in a ring give the crown its lumpy edge, and the lighter ellipse
        // after them covers the middle. They reach 1.1 cr0 sideways, or 0.462 w for a single
        // crown, which stays inside the picture.
        for (int i = 0; i < 7; ++i) {
            double a = i * 2 * kPi / 7;
            kit::ellipse(cr, cx + std::cos(a) * cr0 * 0.55, cy + std::sin(a) * cr0 * 0.45, cr0 * 0.55, cr0 * 0.5);
            kit::setColour(cr, pal::foliageDark);
            cairo_fill(cr);
        }
        kit::ellipse(cr, cx, cy, cr0 * 0.75, cr0 * 0.7);
        kit::fillVertical(cr, lighten(pal::foliage, 0.2), pal::foliage, cy - cr0, cy + cr0);
        for (int i = 0; i < 4; ++i) {
            kit::ellipse(cr, cx + rng.range(-0.5, 0.5) * cr0, cy + rng.range(-0.4, 0.3) * cr0, cr0 * 0.22, cr0 * 0.18);
            kit::setColour(cr, lighten(pal::foliage, 0.35), 0.8);
            cairo_fill(cr);
        }
        // Only the last crown, painted in front of the others, gets the red dots, and they come
        // after its leaves so that they stay visible.
        if (c == crowns - 1) {
            for (int i = 0; i < 3; ++i) {
                double ax = cx + rng.range(-0.5, 0.5) * cr0, ay = cy + rng.range(-0.3, 0.4) * cr0;
                kit::ellipse(cr, ax, ay, 7, 7);
                kit::setColour(cr, hex(0xE8412C));
                cairo_fill(cr);
            }
        }
    }
}

void wave(cairo_t* cr, const Paint& p, Rng&) {
    cairo_move_to(cr, 6, p.h * 0.6);
    for (int i = 0; i < 3; ++i) {
        // Each arc starts where the last one ended, so one move_to is enough. At a width of 102
        // the joints lie at x 6, 36, 66 and 96; the margin of 6 leaves room for the round caps.
        double x0 = 6 + i * (p.w - 12) / 3.0, x1 = x0 + (p.w - 12) / 3.0;
        cairo_curve_to(cr, x0 + (x1 - x0) * 0.25, p.h * 0.15, x0 + (x1 - x0) * 0.75, p.h * 0.15, x1, p.h * 0.6);
    }
    kit::setColour(cr, pal::white, 0.75);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Paints a base common to all kinds, then a palm for 0, a hut for 1, or bushes and flowers for any
// other number. Each base ellipse is narrower than the one before, so the earlier ones remain as
// rims.
void island(cairo_t* cr, const Paint& p, Rng& rng) {
    int kind = int(p.num(0, 0));
    double w = p.w, h = p.h;
    // Shallows, sand and grass, anchored at the bottom centre.
    kit::ellipse(cr, w / 2, h - 28, w * 0.5, 28);
    kit::setColour(cr, hex(0x7FE0F0), 0.55);
    cairo_fill(cr);
    kit::ellipse(cr, w / 2, h - 26, w * 0.46, 24);
    kit::setColour(cr, hex(0x3E74C8), 0.5);
    cairo_fill(cr);
    kit::ellipse(cr, w / 2, h - 34, w * 0.44, 26);
    kit::setColour(cr, hex(0xF2D58C));
    cairo_fill(cr);
    kit::ellipse(cr, w / 2, h - 44, w * 0.36, 22);
    kit::setColour(cr, pal::foliage);
    cairo_fill(cr);
    if (kind == 0) {
        // Palm.
        double tx = w * 0.45, ty = h - 50;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + 6, ty - 40, tx + 18, ty - 70, tx + 24, ty - 88);
        kit::setColour(cr, hex(0x8B5A2B));
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        // Fans five leaves out from the trunk's end point in 45 degree steps over the upper half
        // circle, all turned by 0.2 radians so that the fan is not symmetrical.
        for (int i = 0; i < 5; ++i) kit::leaf(cr, tx + 24, ty - 88, 50, 12, -kPi + i * kPi / 4 + 0.2, pal::foliageDark);
    } else if (kind == 1) {
        // Little hut.
        double hx = w * 0.5, hy = h - 54;
        cairo_rectangle(cr, hx - 26, hy - 36, 52, 36);
        kit::setColour(cr, hex(0xC98D52));
        cairo_fill(cr);
        // The roof's base lies 2 below the top of the wall, so no gap shows, and it overhangs by
        // 10 on each side.
        cairo_move_to(cr, hx - 36, hy - 34);
        cairo_line_to(cr, hx, hy - 66);
        cairo_line_to(cr, hx + 36, hy - 34);
        cairo_close_path(cr);
        kit::setColour(cr, hex(0xE94B3C));
        cairo_fill(cr);
        cairo_rectangle(cr, hx - 8, hy - 20, 16, 20);
        kit::setColour(cr, hex(0x6E4522));
        cairo_fill(cr);
    } else {
        bush(cr, w * 0.4, h - 46, 80, rng);
        bush(cr, w * 0.62, h - 48, 60, rng);
        flowers(cr, w, h - 70, h - 50, 5, rng);
    }
}

} // namespace

// The strings are the registered names and need not match the functions: cloud maps to
// cloudPicture. Every painter must share one signature, which is why some take an Rng they do not
// use.
void addSceneryArt(Painters& p) {
    p.add("play_background", playBackground);
    p.add("menu_background", menuBackground);
    p.add("loading_background", loadingBackground);
    p.add("pet_house", petHouse);
    p.add("cloud", cloudPicture);
    p.add("tree", tree);
    p.add("wave", wave);
    p.add("island", island);
}

} // namespace assetgen
