/*
 * Converts between stored level bytes, plain grid text and MapData. Reading takes two header
 * numbers, checks them before allocating, and then fills cells in row order; writing produces the
 * same layout.
 */
#include "gameplay/level/LevelFiles.h"

#include <climits>
#include <cstdio>

namespace levelfiles {

std::string complementBytes(std::string bytes) {
    // Complementing twice restores the byte: '#' is 0x23, stored as 0xDC.
    for (char& b : bytes) b = static_cast<char>(~static_cast<unsigned char>(b));
    return bytes;
}

// Parsing stops at the first non-digit, so "12abc" gives 12 and "abc" gives 0.
int readLeadingInt(const std::string& token) {
    size_t i = 0;
    while (i < token.size() && (token[i] == ' ' || (token[i] >= '\t' && token[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
    long long value = 0;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
        value = value * 10 + (token[i] - '0');
        // Capping at INT_MAX + 1 on every digit keeps the next multiplication in range, yet still
        // lets a minus sign reach INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

bool parseGridText(const std::string& plain, MapData& out, std::string& problem) {
    out = MapData();
    long long k = 0; // cell values seen after the header
    int valuesSeen = 0;
    size_t start = 0;
    while (start <= plain.size()) {
        size_t end = plain.find('#', start);
        if (end == std::string::npos) end = plain.size();
        // Empty pieces do not count as values: "3##2" is 3 columns and 2 rows.
        if (end > start) {
            int value = readLeadingInt(plain.substr(start, end - start));
            if (valuesSeen == 0) {
                out.columns = value;
            } else if (valuesSeen == 1) {
                out.rows = value;
                if (out.columns < 0 || out.columns > kMaxColumns || out.rows < 0 || out.rows > kMaxRows) {
                    char reason[96];
                    std::snprintf(reason, sizeof reason, "grid header asks for %d columns and %d rows",
                                  out.columns, out.rows);
                    problem = reason;
                    out = MapData();
                    return false;
                }
                // Cells start at 0, so a text that ends early leaves the rest of the board empty.
                out.cells.assign(out.rows, std::vector<int>(out.columns, 0));
            } else if (out.columns > 0 && k < static_cast<long long>(out.rows) * out.columns) {
                // With 3 columns, k = 4 lands in row 1, column 1; the columns > 0 test above
                // prevents a division by zero.
                out.cells[k / out.columns][k % out.columns] = value;
                ++k;
            }
            ++valuesSeen;
        }
        start = end + 1;
    }
    // A lone number would skip the range check above and size the board from garbage.
    if (valuesSeen < 2) {
        problem = "grid header needs a number of columns and a number of rows";
        out = MapData();
        return false;
    }
    return true;
}

// A one-row grid holding 5 and 0 becomes "2#1#5#0", with no trailing separator.
std::string formatGridText(const MapData& grid) {
    std::string text = std::to_string(grid.columns);
    text += '#';
    text += std::to_string(grid.rows);
    for (int r = 0; r < grid.rows; ++r)
        for (int c = 0; c < grid.columns; ++c) {
            text += '#';
            text += std::to_string(grid.at(r, c));
        }
    return text;
}

} // namespace levelfiles
