#pragma once
// White pictograms drawn on buttons: pause, back, music, sound, tips, paw, calendar, ...

#include <cairo.h>
#include <string>

#include "Palette.h"

namespace assetgen::glyphs {

// Draws pictogram name centred at (cx, cy), about size across; unknown names draw nothing.
void draw(cairo_t* cr, const std::string& name, double cx, double cy, double size, Rgb colour = pal::white);

} // namespace assetgen::glyphs
