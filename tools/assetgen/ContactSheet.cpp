/*
 * Lays out thumbnails with captions on one tall picture, grouped under headings, and writes it as
 * a PNG. The entries are walked twice: the first pass adds up the height so the image can be
 * created, the second draws. Both passes must break rows and groups by the same rules, or drawing
 * runs past the image or leaves a gap.
 */
#include "ContactSheet.h"

#include <algorithm>

#include "DrawKit.h"
#include "Image.h"
#include "Lettering.h"

namespace assetgen {

namespace {
const int kLabel = 16;
const int kHeading = 30;
}

bool writeContactSheet(const std::vector<SheetEntry>& entries, int cell, int columns,
                       const std::string& path, std::string& error) {
    // First pass: rows per group.
    int height = 0;
    const std::string* group = nullptr;
    int col = 0;
    for (const SheetEntry& e : entries) {
        // Only neighbours are compared, so entries of one group must stand together; a group that
        // returns later gets a second heading.
        if (!group || e.group != *group) {
            // A full row was already counted when col wrapped to 0, so only a part-filled one is
            // added. Five entries in four columns make two rows, one counted at the wrap and one
            // here.
            if (col > 0) height += cell + kLabel;
            height += kHeading;
            group = &e.group;
            col = 0;
        }
        if (++col == columns) {
            height += cell + kLabel;
            col = 0;
        }
    }
    if (col > 0) height += cell + kLabel;
    int width = columns * cell;
    // An empty list gives a height of 0, raised here to 1 so the image still has a row.
    Image sheet(width, std::max(height, 1));
    cairo_t* cr = sheet.cr();
    kit::setColour(cr, hex(0x2B2F36));
    cairo_paint(cr);

    lettering::Style label = lettering::styleByName("brown");
    label.fill = hex(0xE8E8E8);
    label.bold = false;
    lettering::Style heading = label;
    heading.fill = hex(0xFFD27A);
    heading.bold = true;

    int y = 0;
    col = 0;
    group = nullptr;
    for (const SheetEntry& e : entries) {
        if (!group || e.group != *group) {
            if (col > 0) y += cell + kLabel;
            col = 0;
            group = &e.group;
            cairo_rectangle(cr, 0, y, width, kHeading);
            kit::setColour(cr, hex(0x1B1E23));
            cairo_fill(cr);
            lettering::draw(cr, *group, 8, y + 3, width - 16, kHeading - 6, heading, 22);
            y += kHeading;
        }
        double cx = col * cell, cy = y;
        // Checkerboard shows transparency.
        for (int yy = 0; yy < cell; yy += 12)
            for (int xx = 0; xx < cell; xx += 12) {
                bool dark = ((xx + yy) / 12) % 2;
                cairo_rectangle(cr, cx + xx + 2, cy + yy + 2, std::min(12, cell - 4 - xx), std::min(12, cell - 4 - yy));
                kit::setColour(cr, dark ? hex(0x9AA0A8) : hex(0xC4C8CE));
                cairo_fill(cr);
            }
        // Large frames shrink and small ones keep their size. In a cell of 120, a frame 224 wide
        // gets 112 / 224 = 0.5.
        double scale = std::min(1.0, double(cell - 8) / std::max(e.w, e.h));
        double dw = e.w * scale, dh = e.h * scale;
        cairo_save(cr);
        // The clip hides neighbouring frames when the source is a shared atlas.
        cairo_rectangle(cr, cx + (cell - dw) / 2, cy + (cell - dh) / 2, dw, dh);
        cairo_clip(cr);
        cairo_translate(cr, cx + (cell - dw) / 2, cy + (cell - dh) / 2);
        cairo_scale(cr, scale, scale);
        // The negative offset brings the frame's corner within the source to the thumbnail's
        // origin.
        cairo_set_source_surface(cr, e.source, -e.x, -e.y);
        cairo_paint(cr);
        cairo_restore(cr);
        lettering::draw(cr, e.name, cx + 2, cy + cell, cell - 4, kLabel, label, 12);
        if (++col == columns) {
            col = 0;
            y += cell + kLabel;
        }
    }
    return sheet.writePng(path, error);
}

} // namespace assetgen
