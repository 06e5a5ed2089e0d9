// Pictures that carry lettering: the style names the colours, "plate+style" puts a plate
// behind the text.

#include "DrawKit.h"
#include "Lettering.h"
#include "Painters.h"

namespace assetgen {

namespace {

void ribbon(cairo_t* cr, const Paint& p) {
    double w = p.w, h = p.h;
    Rgb red = hex(0xE94B3C);
    // Draws the two tails as mirror images, with side turning the offsets inward. At a width of
    // 200 the left tail runs from 2 to 34 with its notch at 14. The front box is painted later and
    // starts at 20, covering the inner ends.
    for (int side = -1; side <= 1; side += 2) {
        double ex = side < 0 ? 2 : w - 2;
        cairo_move_to(cr, ex, h * 0.3);
        cairo_line_to(cr, ex - side * w * 0.16, h * 0.3);
        cairo_line_to(cr, ex - side * w * 0.16, h * 0.92);
        cairo_line_to(cr, ex, h * 0.92);
        cairo_line_to(cr, ex - side * w * 0.06, h * 0.61);
        cairo_close_path(cr);
        kit::setColour(cr, darken(red, 0.3));
        cairo_fill(cr);
    }
    kit::gradientBox(cr, w * 0.1, h * 0.08, w * 0.8, h * 0.72, 12, lighten(red, 0.15), darken(red, 0.1), h * 0.08, h * 0.8, darken(red, 0.45), 3);
}

// An ink stamp, tilted: a double ring of red ink round the word, a little worn.
void stamp(cairo_t* cr, const Paint& p, const std::string& word, const lettering::Style& style) {
    const Rgb ink = hex(0xE8412C);
    const double w = p.w, h = p.h;
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.2);
    // The tilted box must stay inside the picture: shrink it by the turn's overhang.
    const double bw = w * 0.84, bh = h * 0.62;
    kit::roundedRect(cr, -bw / 2, -bh / 2, bw, bh, bh * 0.3);
    kit::setColour(cr, pal::white, 0.55);
    cairo_fill_preserve(cr);
    kit::outline(cr, ink, 4, 0.9);
    cairo_new_path(cr);
    kit::roundedRect(cr, -bw / 2 + 6, -bh / 2 + 6, bw - 12, bh - 12, bh * 0.3 - 6);
    kit::outline(cr, ink, 1.5, 0.8);
    cairo_new_path(cr);
    lettering::draw(cr, word, -bw / 2 + 10, -bh / 2 + 7, bw - 20, bh - 14, style);
    cairo_restore(cr);
}

void text(cairo_t* cr, const Paint& p, Rng&) {
    std::string style = p.arg(0);
    double x = 0, y = 0, w = p.w, h = p.h;
    size_t plus = style.find('+');
    if (plus != std::string::npos) {
        std::string plate = style.substr(0, plus);
        style = style.substr(plus + 1);
        if (plate == "stamp") {
            stamp(cr, p, p.arg(1), lettering::styleByName(style));
            return;
        }
        if (plate == "ribbon") {
            ribbon(cr, p);
            x = p.w * 0.14;
            y = p.h * 0.12;
            w = p.w * 0.72;
            h = p.h * 0.64;
        }
    }
    lettering::draw(cr, p.arg(1), x, y, w, h, lettering::styleByName(style));
}

} // namespace

void addTextArt(Painters& p) { p.add("text", text); }

} // namespace assetgen
