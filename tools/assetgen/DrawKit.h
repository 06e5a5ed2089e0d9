#pragma once
// Drawing kit shared by every art family: paths, glossy spheres, wood, panels, buttons
// and the small icons that recur on many screens. Coordinates are cairo's (y down).

#include <cairo.h>

#include "Paint.h"
#include "Palette.h"

namespace assetgen::kit {

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);

// Paths (they only build the path; the caller fills or strokes).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points, double turn = 0);
void heart(cairo_t* cr, double cx, double cy, double size);
void diamond(cairo_t* cr, double cx, double cy, double w, double h);
void triangle(cairo_t* cr, double cx, double cy, double size);
void bolt(cairo_t* cr, double cx, double cy, double size);
void cloud(cairo_t* cr, double x, double y, double w, double h);

// Fills the current path with a vertical gradient and keeps nothing.
void fillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1.0);
// Strokes the current path and keeps it.
void outline(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

// A rounded rectangle filled with a vertical gradient (top colour at y0, bottom at y1) and
// outlined by a rim; leaves no path behind.
void gradientBox(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom, double y0,
                 double y1, Rgb rim, double rimWidth, double rimAlpha = 1.0);

// A soft drop shadow under a rounded rectangle.
void shadow(cairo_t* cr, double x, double y, double w, double h, double r, double alpha = 0.25);

// Glossy sphere: radial body, darker rim and a white highlight top-left.
void sphere(cairo_t* cr, double cx, double cy, double r, Rgb base, double alpha = 1.0);
void highlight(cairo_t* cr, double cx, double cy, double r, double strength = 1.0);

// Wooden board with grain and a darker rim.
void wood(cairo_t* cr, double x, double y, double w, double h, double r, Rng& rng);
// Cream panel with a wooden rim.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, double rim, Rng& rng);
// Candy button: rounded body in base colour, soft darker rim, top gloss.
void button(cairo_t* cr, double x, double y, double w, double h, Rgb base);
// Round candy button (menu style) with a white ring.
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb base);

// Icons used on many pictures.
void coin(cairo_t* cr, double cx, double cy, double r);
void heartIcon(cairo_t* cr, double cx, double cy, double size, Rgb fill = pal::red);
void starIcon(cairo_t* cr, double cx, double cy, double r, Rgb fill, Rgb rim);
void lock(cairo_t* cr, double cx, double cy, double size);
void gear(cairo_t* cr, double cx, double cy, double rOut, double rIn, int teeth, double turn);
void leaf(cairo_t* cr, double cx, double cy, double len, double width, double angle, Rgb c);

} // namespace assetgen::kit
