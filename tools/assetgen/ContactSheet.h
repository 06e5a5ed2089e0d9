#pragma once
// Review pictures: every frame as a thumbnail with its name (not loaded by the game).

#include <cairo.h>

#include <string>
#include <vector>

namespace assetgen {

struct SheetEntry {
    std::string group;             // the atlas or folder it belongs to
    std::string name;
    cairo_surface_t* source = nullptr;   // not owned
    int x = 0, y = 0, w = 0, h = 0;      // rectangle within source
};

// Draws entries in a grid of cells of the given size, grouped under headings.
bool writeContactSheet(const std::vector<SheetEntry>& entries, int cell, int columns,
                       const std::string& path, std::string& error);

} // namespace assetgen
