#pragma once
// The stored level files: every byte complemented; a grid is '#'-separated decimal values
// (columns, rows, then the cells row by row); the level table is a JSON object of arrays.
// No engine dependency: the level packer builds this file on its own.

#include "gameplay/level/MapData.h"

#include <string>

namespace levelfiles {

// Beyond these a grid header is refused: no real board comes near them.
constexpr int kMaxColumns = 64;
constexpr int kMaxRows = 512;

// The same function stores and reads: each byte is replaced by its bitwise complement.
std::string complementBytes(std::string bytes);

// Reads a plain grid text. Values beyond rows × columns are ignored. A header outside
// 0..kMaxColumns / 0..kMaxRows gives an empty grid, false and a reason in `problem`.
bool parseGridText(const std::string& plain, MapData& out, std::string& problem);
// The plain grid text parseGridText reads back to the same grid.
std::string formatGridText(const MapData& grid);

// Reads a decimal integer the way atoi does (leading blanks, sign, digits, 0 if none),
// saturating instead of overflowing.
int readLeadingInt(const std::string& token);

} // namespace levelfiles
