#pragma once
// Lettering with the bundled font (through FreeType), always fitted inside its box.

#include <cairo.h>
#include <string>
#include <vector>

#include "Palette.h"

namespace assetgen::lettering {

struct Style {
    Rgb fill = pal::white;
    Rgb rim = pal::brown;
    double rimWidth = 0.14;   // of the font size; 0 = no rim
    bool bold = true;
    bool shadow = true;       // a soft drop below the rim
};

// Loads the font file; must succeed before any lettering is drawn.
bool init(const std::string& fontPath, std::string& error);
void shutdown();

// A named style from the manifest ("caption", "title", "brown", ...); falls back to caption.
Style styleByName(const std::string& name);

// Draws text (may hold '\n') centred in the box, as large as fits, never cut off.
// maxSize caps the font size (0 = box height decides).
void draw(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
          const Style& style, double maxSize = 0);

// Character-map glyphs: one font size for all of them, chosen from their ink so the widest
// and tallest fill a glyphW x glyphH cell; each glyph's ink is centred in its cell.
double glyphSize(cairo_t* cr, const std::vector<std::string>& glyphs, double glyphW, double glyphH, const Style& style);
void drawGlyph(cairo_t* cr, const std::string& glyph, double x, double y, double w, double h, const Style& style,
               double size);

} // namespace assetgen::lettering
