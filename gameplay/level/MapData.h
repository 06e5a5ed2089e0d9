#pragma once
// MapData: a level grid — columns, rows and a kind index per cell (0 or less is empty).

#include <vector>

struct MapData {
    int columns = 0;
    int rows = 0;
    // cells[r][c] is row r (0 at the top), column c; rows × columns once allocated.
    std::vector<std::vector<int>> cells;

    // The cell's kind index, or 0 outside the grid.
    int at(int row, int column) const {
        if (row < 0 || column < 0 || row >= static_cast<int>(cells.size())) return 0;
        const std::vector<int>& line = cells[row];
        return column < static_cast<int>(line.size()) ? line[column] : 0;
    }
};
