#pragma once
// FrameDamage: what changed on screen between two frames. A frame is a list of draws, each a key
// (everything that decides its pixels: picture, place, colour, clip) with its pixel bounds.
// Compared with the previous frame's list, a draw that appeared, went away or changed its place
// in the drawing order damages its bounds; the damage comes back as a few rectangles of whole
// tiles. A frame equal to the previous one gives none: nothing needs drawing or presenting.
// A draw may say where it is opaque: changes under it, in tiles it covers whole, do not show,
// as long as it and everything drawn after it stay as they were.

#include "engine/base/Geometry.h"

#include <cstdint>
#include <vector>

namespace eng {

class FrameDamage {
public:
    static constexpr int kTile = 16; // pixels

    // Starts recording a frame for a target of that size (a new size damages everything).
    void begin(int width, int height);
    // `opaque`: where the draw's pixels hide whatever lies under them (none when empty).
    void add(uint64_t key, const Rect& pixelBounds, const Rect& opaque = Rect());
    // The damaged rectangles (target pixels, y down) of the frame just recorded; it becomes the
    // previous frame.
    const std::vector<Rect>& finish();
    // The same places on a grid of `cell`-pixel cells of a width x height target: fewer, larger
    // rectangles that cover them and do not overlap.
    static std::vector<Rect> coarser(const std::vector<Rect>& rects, int cell, int width, int height);
    // The damaged rectangles grouped into at most `most` boxes that do not overlap: bands of
    // the screen, each drawn in one pass clipped to it.
    static std::vector<Rect> bands(std::vector<Rect> rects, size_t most);
    // Whether opaque draws of the frame just recorded hide every pixel of `part` (tiles whole,
    // target pixels): what was there before is not seen, it needs no clearing.
    bool hidesWhole(const Rect& part) const;
    // The next frame is damaged everywhere.
    void invalidate() { whole_ = true; }

private:
    struct Draw {
        uint64_t key;
        int x0, y0, x1, y1; // tiles, inclusive
        int coverX0, coverY0, coverX1, coverY1; // tiles it hides whole, inclusive; none when x0 > x1
        bool covers() const { return coverX0 <= coverX1 && coverY0 <= coverY1; }
    };
    struct Sorted {
        uint64_t key;
        uint32_t index;
        bool operator<(const Sorted& o) const { return key != o.key ? key < o.key : index < o.index; }
    };
    void matchDraws();
    // Covers kept in both frames with everything after them: for each tile, the index of the
    // last one over it in each frame (-1: none), so damage drawn before it there is left out.
    void findLastingCovers();
    void markTiles(const Draw& draw);
    void markUncovered(const Draw& draw, uint32_t index, const std::vector<int32_t>& lastCover);
    void collectRects();

    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    bool whole_ = true;
    std::vector<Draw> previous_, current_;
    // Scratch kept between frames so a frame allocates nothing.
    std::vector<Sorted> sortedPrevious_, sortedCurrent_;
    std::vector<uint8_t> matchedPrevious_, matchedCurrent_;
    std::vector<uint32_t> orderPrevious_, orderCurrent_;
    std::vector<int32_t> lastCoverPrevious_, lastCoverCurrent_;
    bool anyLastingCover_ = false;
    std::vector<uint8_t> tiles_;
    std::vector<uint8_t> hidden_; // tiles an opaque draw of the last frame covers; empty: none
    std::vector<Rect> rects_;
};

// Keys for FrameDamage: a 64-bit mix of the values that decide a draw's pixels.
class DrawKey {
public:
    DrawKey& add(uint64_t value) {
        hash_ ^= value + 0x9e3779b97f4a7c15ull + (hash_ << 6) + (hash_ >> 2);
        hash_ *= 0xff51afd7ed558ccdull;
        return *this;
    }
    DrawKey& add(float value);
    DrawKey& add(const Rect& r) { return add(r.origin.x).add(r.origin.y).add(r.size.width).add(r.size.height); }
    uint64_t value() const { return hash_ ^ (hash_ >> 33); }

private:
    uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace eng
