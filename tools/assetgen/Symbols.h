#pragma once
// The colour bubbles' symbols, shared by bubbles, buckets and the split halos.

#include <cairo.h>

namespace assetgen::symbols {

// Builds the path of colour n's symbol (1 heart, 2 star, 3 leaf, 4 sun, 5 diamond,
// 6-10 extra shapes) centred at (cx, cy), about size across.
void path(cairo_t* cr, int colour, double cx, double cy, double size);

// Fills the symbol in translucent white with a soft dark edge, as on the bubbles.
void draw(cairo_t* cr, int colour, double cx, double cy, double size, double alpha = 0.88);

} // namespace assetgen::symbols
