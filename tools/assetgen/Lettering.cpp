/*
 * Fits text into boxes and paints it with cairo, using one font file opened through FreeType. init
 * fills a file-wide font book that the drawing and measuring functions read, and shutdown empties
 * it, so lettering must happen between the two. Free text goes through draw, which splits lines,
 * shrinks the size until they fit, then paints shadow, rim and fill. Character-map strips take two
 * steps: glyphSize picks one size for a whole set, and drawGlyph paints each cell with it. Both
 * routes take their look from a Style, which styleByName builds from a name.
 */
#include "Lettering.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawKit.h"

namespace assetgen::lettering {

namespace {

// Each cairo face borrows its FT_Face, so the FreeType handles must outlive the cairo ones. A null
// member means that step of init has not succeeded, which lets shutdown clean up a half-filled
// book.
struct FontBook {
    FT_Library library = nullptr;
    FT_Face regularFace = nullptr;
    FT_Face boldFace = nullptr;   // a second face: cairo caches one font face per FT_Face
    cairo_font_face_t* regular = nullptr;
    cairo_font_face_t* bold = nullptr;
};

FontBook book;

// Starts with one empty line, so the result is never empty and draw can divide by its size. "a\nb"
// gives two lines, and a trailing break adds an empty last line that still takes up height.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') lines.emplace_back();
        else lines.back() += c;
    }
    return lines;
}

struct Measure {
    double width = 0, height = 0, lineHeight = 0;
};

// Leaves the font size set on cr, and draw relies on that for its later extents and paths. A
// line's width is the larger of its advance and the right edge of its ink, so a glyph leaning past
// its advance still counts.
Measure measure(cairo_t* cr, const std::vector<std::string>& lines, double size) {
    cairo_set_font_size(cr, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    Measure m;
    // The font's own box (ascent + descent) holds every glyph's ink.
    m.lineHeight = fe.ascent + fe.descent;
    for (const std::string& line : lines) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, line.c_str(), &te);
        m.width = std::max(m.width, std::max(te.x_advance, te.x_bearing + te.width));
    }
    m.height = m.lineHeight * lines.size();
    return m;
}

} // namespace

// On failure the handles opened so far stay in the book; shutdown releases them.
bool init(const std::string& fontPath, std::string& error) {
    if (FT_Init_FreeType(&book.library) != 0) {
        error = "cannot start FreeType";
        return false;
    }
    if (FT_New_Face(book.library, fontPath.c_str(), 0, &book.regularFace) != 0 ||
        FT_New_Face(book.library, fontPath.c_str(), 0, &book.boldFace) != 0) {
        error = "cannot open the font " + fontPath;
        return false;
    }
    book.regular = cairo_ft_font_face_create_for_ft_face(book.regularFace, 0);
    book.bold = cairo_ft_font_face_create_for_ft_face(book.boldFace, 0);
    // Both faces come from the same file, so the bold weight is synthesised. Sharing one FT_Face
    // would embolden the regular face too.
    cairo_ft_font_face_set_synthesize(book.bold, CAIRO_FT_SYNTHESIZE_BOLD);
    return true;
}

// No cairo object may still be alive here, because resetting cairo's static data requires that.
// The reset drops cached fonts before their FT_Face goes. Clearing the book at the end keeps a
// second call from freeing anything twice.
void shutdown() {
    // Font faces may still be referenced by cairo's caches; FreeType goes last.
    if (book.regular) cairo_font_face_destroy(book.regular);
    if (book.bold) cairo_font_face_destroy(book.bold);
    cairo_debug_reset_static_data();
    if (book.regularFace) FT_Done_Face(book.regularFace);
    if (book.boldFace) FT_Done_Face(book.boldFace);
    if (book.library) FT_Done_FreeType(book.library);
    book = FontBook{};
}

// Begins with the defaults of Style, and each branch changes only what differs, so a new default
// reaches the branches that leave that field alone.
Style styleByName(const std::string& name) {
    Style s;
    if (name == "title") {
        s.fill = pal::white;
        s.rim = pal::brown;
        s.rimWidth = 0.16;
    } else if (name == "caption_blue") {
        s.rim = darken(pal::blue, 0.35);
    } else if (name == "caption_orange") {
        s.rim = darken(pal::orange, 0.5);
    } else if (name == "caption_green") {
        s.rim = darken(pal::green, 0.45);
    } else if (name == "caption_grey") {
        s.fill = hex(0xEEEEEE);
        s.rim = hex(0x6E6E6E);
    } else if (name == "brown") {
        s.fill = pal::brown;
        s.rimWidth = 0;
        s.shadow = false;
    } else if (name == "brown_light") {
        s.fill = pal::brown;
        s.rim = pal::white;
        s.rimWidth = 0.12;
        s.shadow = false;
    } else if (name == "gold") {
        s.fill = hex(0xFFE45C);
        s.rim = hex(0xA0461A);
        s.rimWidth = 0.16;
    } else if (name == "red") {
        s.fill = hex(0xEE3E39);
        s.rim = pal::white;
        s.rimWidth = 0.14;
    } else if (name == "stamp") {
        s.fill = hex(0xE8412C);
        s.rim = pal::white;
        s.rimWidth = 0.1;
        s.shadow = false;
    } else if (name == "logo") {
        s.fill = hex(0xFFD23F);
        s.rim = hex(0x8B3A12);
        s.rimWidth = 0.2;
    } else if (name == "purple") {
        s.fill = hex(0xB322F2);
        s.rim = pal::white;
        s.rimWidth = 0.12;
    } else if (name == "blue") {
        s.fill = hex(0x3D88F1);
        s.rim = pal::white;
        s.rimWidth = 0.12;
    } else {   // caption: white on a red button
        s.rim = darken(pal::red, 0.45);
    }
    return s;
}

void draw(cairo_t* cr, const std::string& text, double x, double y, double w, double h,
          const Style& style, double maxSize) {
    std::vector<std::string> lines = splitLines(text);
    cairo_save(cr);
    cairo_set_font_face(cr, style.bold ? book.bold : book.regular);
    // The cap is applied before dividing by the lines: a box 110 high with two lines starts at 110
    // / 2.2 = 50, and maxSize 44 on one line starts at 40.
    double size = (maxSize > 0 ? std::min(maxSize, h) : h) / (1.1 * lines.size());
    // Shrink until text plus rim and shadow fit with a small margin.
    for (int guard = 0; guard < 200; ++guard) {
        Measure m = measure(cr, lines, size);
        // Space needed on each side: size 50 with rim 0.14 and a shadow gives 7 + 3 + 2 = 12. The
        // fixed 2 means a box under 4 pixels can never fit, so the guard ends the loop.
        double pad = size * style.rimWidth + (style.shadow ? size * 0.06 : 0) + 2;
        if (m.width + 2 * pad <= w && m.height + 2 * pad <= h) break;
        size *= 0.96;
    }
    // Measures again because the loop may end just after shrinking; this also sets the final size
    // on cr.
    Measure m = measure(cr, lines, size);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    double top = y + (h - m.height) / 2;
    // Passes run over all lines, so the rim of one line never covers the fill of its neighbour.
    for (int pass = 0; pass < 3; ++pass) {
        for (size_t i = 0; i < lines.size(); ++i) {
            cairo_text_extents_t te;
            cairo_text_extents(cr, lines[i].c_str(), &te);
            double lx = x + (w - te.x_advance) / 2;
            // Centre the ink of a line between ascent and descent of the font.
            double ly = top + m.lineHeight * i + fe.ascent;
            // cairo_save does not cover the path, so leftovers from the caller would be painted
            // along with the text.
            cairo_new_path(cr);
            if (pass == 0) {
                if (!style.shadow) continue;
                cairo_move_to(cr, lx, ly + size * 0.06);
                cairo_text_path(cr, lines[i].c_str());
                kit::setColour(cr, pal::black, 0.25);
                cairo_set_line_width(cr, std::max(2.0, size * style.rimWidth * 2));
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
            } else if (pass == 1) {
                if (style.rimWidth <= 0) continue;
                cairo_move_to(cr, lx, ly);
                cairo_text_path(cr, lines[i].c_str());
                kit::setColour(cr, style.rim);
                // The stroke is centred on the outline, so it is twice the rim: size 50 and 0.14
                // give 14, with 7 outside. The fill pass hides the inner half.
                cairo_set_line_width(cr, size * style.rimWidth * 2);
                cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                cairo_stroke(cr);
            } else {
                cairo_move_to(cr, lx, ly);
                cairo_text_path(cr, lines[i].c_str());
                kit::setColour(cr, style.fill);
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
}

// Measures at size 100 and scales. With ink 50 x 70, rim 0.14 and a shadow, grow is 34; a 44 x 54
// cell gives 4200 / 84 = 50 and 5200 / 104 = 50.
double glyphSize(cairo_t* cr, const std::vector<std::string>& glyphs, double glyphW, double glyphH, const Style& style) {
    cairo_save(cr);
    cairo_set_font_face(cr, style.bold ? book.bold : book.regular);
    cairo_set_font_size(cr, 100);
    double inkW = 0, inkH = 0;
    for (const std::string& g : glyphs) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, g.c_str(), &te);
        inkW = std::max(inkW, te.width);
        inkH = std::max(inkH, te.height);
    }
    cairo_restore(cr);
    // Ink plus rim (both sides) plus a pixel of air must fit the cell.
    double grow = 2 * style.rimWidth * 100 + (style.shadow ? 6 : 0);
    double byW = (glyphW - 2) * 100 / (inkW + grow);
    double byH = (glyphH - 2) * 100 / (inkH + grow);
    return std::min(byW, byH);
}

void drawGlyph(cairo_t* cr, const std::string& glyph, double x, double y, double w, double h, const Style& style,
               double size) {
    cairo_save(cr);
    // The clip keeps ink out of the neighbouring cells of the strip.
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_font_face(cr, style.bold ? book.bold : book.regular);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t te;
    cairo_text_extents(cr, glyph.c_str(), &te);
    double ox = x + (w - te.width) / 2 - te.x_bearing;
    // y_bearing is negative for ink above the baseline, so subtracting it moves the baseline down.
    // Half the shadow's drop is taken off, which centres glyph and shadow together.
    double oy = y + (h - te.height) / 2 - te.y_bearing - (style.shadow ? size * 0.03 : 0);
    if (style.shadow) {
        cairo_move_to(cr, ox, oy + size * 0.06);
        cairo_text_path(cr, glyph.c_str());
        kit::setColour(cr, pal::black, 0.25);
        cairo_set_line_width(cr, std::max(2.0, size * style.rimWidth * 2));
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    if (style.rimWidth > 0) {
        cairo_move_to(cr, ox, oy);
        cairo_text_path(cr, glyph.c_str());
        kit::setColour(cr, style.rim);
        cairo_set_line_width(cr, size * style.rimWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, ox, oy);
    cairo_text_path(cr, glyph.c_str());
    kit::setColour(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace assetgen::lettering
