// The app's icon for a phone's home screen: a few of the game's bubbles on its sky. The whole
// square is painted (a launcher may cut it to any shape), and the bubbles keep inside the
// middle 80 % so a round cut leaves them whole.

#include <cmath>

#include "DrawKit.h"
#include "Painters.h"
#include "Symbols.h"

namespace assetgen {

namespace {

void appIcon(cairo_t* cr, const Paint& p, Rng&) {
    const double s = std::fmin(p.w, p.h);
    cairo_rectangle(cr, 0, 0, p.w, p.h);
    kit::fillVertical(cr, pal::skyTop, pal::skyBottom, 0, p.h);
    kit::cloud(cr, s * 0.08, s * 0.12, s * 0.36, s * 0.16);
    kit::cloud(cr, s * 0.62, s * 0.2, s * 0.3, s * 0.13);
    kit::setColour(cr, pal::cloud, 0.9);
    cairo_fill(cr);
    // A grassy hill along the bottom, as on the menu.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, s * 0.86);
    cairo_curve_to(cr, s * 0.3, s * 0.76, s * 0.7, s * 0.78, s, s * 0.88);
    cairo_line_to(cr, s, p.h);
    cairo_line_to(cr, 0, p.h);
    cairo_close_path(cr);
    kit::setColour(cr, pal::foliage);
    cairo_fill(cr);

    struct Ball {
        int colour;
        double x, y, r;
    };
    // Three touching bubbles: two below, one above, like a group about to break.
    const double r = s * 0.17;
    const Ball balls[] = {{3, 0.5 - 0.17, 0.62, r}, {4, 0.5 + 0.17, 0.62, r}, {1, 0.5, 0.62 - 0.295, r}};
    for (const Ball& b : balls) {
        const double cx = b.x * s, cy = b.y * s;
        kit::ellipse(cr, cx + b.r * 0.08, cy + b.r * 0.14, b.r, b.r);
        kit::setColour(cr, pal::black, 0.18);
        cairo_fill(cr);
        kit::sphere(cr, cx, cy, b.r, bubbleColour(b.colour));
        symbols::draw(cr, b.colour, cx, cy, b.r * 1.05);
        kit::highlight(cr, cx, cy, b.r, 1.0);
    }
}

} // namespace

void addAppIconArt(Painters& p) { p.add("app_icon", appIcon); }

} // namespace assetgen
