#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

DrawKey& DrawKey::add(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return add(uint64_t(bits));
}

void FrameDamage::begin(int width, int height) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        columns_ = (width + kTile - 1) / kTile;
        rows_ = (height + kTile - 1) / kTile;
        whole_ = true;
    }
    current_.clear();
}

void FrameDamage::add(uint64_t key, const Rect& b, const Rect& opaque) {
    // One pixel more all round: smooth scaling and rounding reach a little past the box.
    const float x0 = std::floor(b.getMinX()) - 1, y0 = std::floor(b.getMinY()) - 1;
    const float x1 = std::ceil(b.getMaxX()) + 1, y1 = std::ceil(b.getMaxY()) + 1;
    if (x1 <= 0 || y1 <= 0 || x0 >= float(width_) || y0 >= float(height_)) return;
    auto tile = [](float v, int limit) { return std::clamp(int(v) / kTile, 0, limit - 1); };
    Draw draw{key, tile(std::max(0.f, x0), columns_), tile(std::max(0.f, y0), rows_),
              tile(std::min(float(width_ - 1), x1), columns_), tile(std::min(float(height_ - 1), y1), rows_), 0, 0, -1, -1};
    if (opaque.size.width > 0 && opaque.size.height > 0) {
        // Whole tiles only; the last column and row end at the target's edge.
        auto first = [](float v) { return std::max(0, int(std::ceil(v)) + kTile - 1) / kTile; };
        auto last = [](float v, int size, int count) {
            return v >= float(size) ? count - 1 : int(std::floor(v)) / kTile - 1;
        };
        draw.coverX0 = first(opaque.getMinX());
        draw.coverY0 = first(opaque.getMinY());
        draw.coverX1 = std::min(columns_ - 1, last(opaque.getMaxX(), width_, columns_));
        draw.coverY1 = std::min(rows_ - 1, last(opaque.getMaxY(), height_, rows_));
    }
    current_.push_back(draw);
}

void FrameDamage::markTiles(const Draw& d) {
    for (int y = d.y0; y <= d.y1; ++y) std::memset(&tiles_[size_t(y) * size_t(columns_) + size_t(d.x0)], 1, size_t(d.x1 - d.x0 + 1));
}

void FrameDamage::markUncovered(const Draw& d, uint32_t index, const std::vector<int32_t>& lastCover) {
    if (!anyLastingCover_) {
        markTiles(d);
        return;
    }
    for (int y = d.y0; y <= d.y1; ++y) {
        const size_t row = size_t(y) * size_t(columns_);
        for (int x = d.x0; x <= d.x1; ++x)
            if (lastCover[row + size_t(x)] <= int32_t(index)) tiles_[row + size_t(x)] = 1;
    }
}

void FrameDamage::findLastingCovers() {
    // The matched draws in the same order at the end of both frames: a cover among them hides
    // the same pixels in both, and nothing drawn over it differs, unless it is itself damaged.
    size_t common = 0;
    while (common < orderCurrent_.size() &&
           previous_[orderPrevious_[orderPrevious_.size() - 1 - common]].key ==
               current_[orderCurrent_[orderCurrent_.size() - 1 - common]].key)
        ++common;
    anyLastingCover_ = false;
    for (size_t k = orderCurrent_.size() - common; k < orderCurrent_.size(); ++k) {
        const Draw& cover = current_[orderCurrent_[k]];
        if (!cover.covers()) continue;
        if (!anyLastingCover_) {
            lastCoverPrevious_.assign(tiles_.size(), -1);
            lastCoverCurrent_.assign(tiles_.size(), -1);
            anyLastingCover_ = true;
        }
        for (int y = cover.coverY0; y <= cover.coverY1; ++y)
            for (int x = cover.coverX0; x <= cover.coverX1; ++x) {
                const size_t tile = size_t(y) * size_t(columns_) + size_t(x);
                lastCoverPrevious_[tile] = int32_t(orderPrevious_[k]);
                lastCoverCurrent_[tile] = int32_t(orderCurrent_[k]);
            }
    }
}

void FrameDamage::matchDraws() {
    // The same key in both frames is the same draw; the k-th of equal keys matches the k-th.
    auto sortKeys = [](const std::vector<Draw>& draws, std::vector<Sorted>& out) {
        out.clear();
        for (uint32_t i = 0; i < draws.size(); ++i) out.push_back(Sorted{draws[i].key, i});
        std::sort(out.begin(), out.end());
    };
    sortKeys(previous_, sortedPrevious_);
    sortKeys(current_, sortedCurrent_);
    matchedPrevious_.assign(previous_.size(), 0);
    matchedCurrent_.assign(current_.size(), 0);
    size_t i = 0, j = 0;
    while (i < sortedPrevious_.size() && j < sortedCurrent_.size()) {
        if (sortedPrevious_[i].key < sortedCurrent_[j].key) ++i;
        else if (sortedCurrent_[j].key < sortedPrevious_[i].key) ++j;
        else {
            matchedPrevious_[sortedPrevious_[i++].index] = 1;
            matchedCurrent_[sortedCurrent_[j++].index] = 1;
        }
    }
    orderPrevious_.clear();
    orderCurrent_.clear();
    for (uint32_t k = 0; k < previous_.size(); ++k)
        if (matchedPrevious_[k]) orderPrevious_.push_back(k);
    for (uint32_t k = 0; k < current_.size(); ++k)
        if (matchedCurrent_[k]) orderCurrent_.push_back(k);
    findLastingCovers();
    for (uint32_t k = 0; k < previous_.size(); ++k)
        if (!matchedPrevious_[k]) markUncovered(previous_[k], k, lastCoverPrevious_);
    for (uint32_t k = 0; k < current_.size(); ++k)
        if (!matchedCurrent_[k]) markUncovered(current_[k], k, lastCoverCurrent_);
    // Draws kept in both frames but drawn in another order: of two that swapped, at least one
    // sits at another position, and its bounds (where the order shows) are damaged.
    for (size_t k = 0; k < orderCurrent_.size(); ++k) {
        const Draw& before = previous_[orderPrevious_[k]];
        const Draw& now = current_[orderCurrent_[k]];
        if (before.key == now.key) continue;
        markUncovered(before, orderPrevious_[k], lastCoverPrevious_);
        markUncovered(now, orderCurrent_[k], lastCoverCurrent_);
    }
}

namespace {

// Runs of marked cells in each row of a grid of `cell`-pixel cells; a run with the same span as
// one in the row above grows that rectangle instead of starting one. The rectangles never overlap.
void rectsOfCells(const std::vector<uint8_t>& cells, int columns, int rows, int cell, int width, int height,
                  std::vector<Rect>& out) {
    out.clear();
    for (int y = 0; y < rows; ++y) {
        const size_t firstOfRow = out.size();
        const uint8_t* row = &cells[size_t(y) * size_t(columns)];
        for (int x = 0; x < columns;) {
            if (!row[x]) { ++x; continue; }
            int end = x;
            while (end < columns && row[end]) ++end;
            const float px = float(x * cell), pw = float(std::min(end * cell, width)) - px;
            const float py = float(y * cell), ph = float(std::min((y + 1) * cell, height)) - py;
            bool grown = false;
            for (size_t k = 0; k < firstOfRow; ++k) {
                Rect& r = out[k];
                if (r.origin.x == px && r.size.width == pw && r.getMaxY() == py) {
                    r.size.height += ph;
                    grown = true;
                    break;
                }
            }
            if (!grown) out.push_back(Rect(px, py, pw, ph));
            x = end;
        }
    }
}

} // namespace

void FrameDamage::collectRects() { rectsOfCells(tiles_, columns_, rows_, kTile, width_, height_, rects_); }

std::vector<Rect> FrameDamage::coarser(const std::vector<Rect>& rects, int cell, int width, int height) {
    const int columns = (width + cell - 1) / cell, rows = (height + cell - 1) / cell;
    std::vector<uint8_t> cells(size_t(columns) * size_t(rows), 0);
    for (const Rect& r : rects) {
        if (r.size.width <= 0 || r.size.height <= 0) continue;
        const int x0 = std::clamp(int(std::floor(r.getMinX())) / cell, 0, columns - 1);
        const int y0 = std::clamp(int(std::floor(r.getMinY())) / cell, 0, rows - 1);
        const int x1 = std::clamp((int(std::ceil(r.getMaxX())) - 1) / cell, 0, columns - 1);
        const int y1 = std::clamp((int(std::ceil(r.getMaxY())) - 1) / cell, 0, rows - 1);
        for (int y = y0; y <= y1; ++y) std::memset(&cells[size_t(y) * size_t(columns) + size_t(x0)], 1, size_t(x1 - x0 + 1));
    }
    std::vector<Rect> out;
    rectsOfCells(cells, columns, rows, cell, width, height, out);
    return out;
}

std::vector<Rect> FrameDamage::bands(std::vector<Rect> rects, size_t most) {
    // Rectangles less than this far apart vertically share a band: a pass per band costs a walk
    // of the scene, a gap of a few rows costs less to draw than that.
    constexpr float kJoin = 64;
    std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) { return a.getMinY() < b.getMinY(); });
    auto join = [](const Rect& a, const Rect& b) {
        const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
        const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
        return Rect(x0, y0, x1 - x0, y1 - y0);
    };
    std::vector<Rect> out;
    for (const Rect& r : rects) {
        if (!out.empty() && r.getMinY() <= out.back().getMaxY() + kJoin) out.back() = join(out.back(), r);
        else out.push_back(r);
    }
    // Bands are sorted and apart; too many, the two nearest become one.
    while (out.size() > std::max<size_t>(1, most)) {
        size_t nearest = 0;
        for (size_t i = 1; i + 1 < out.size(); ++i)
            if (out[i + 1].getMinY() - out[i].getMaxY() < out[nearest + 1].getMinY() - out[nearest].getMaxY()) nearest = i;
        out[nearest] = join(out[nearest], out[nearest + 1]);
        out.erase(out.begin() + long(nearest) + 1);
    }
    return out;
}

const std::vector<Rect>& FrameDamage::finish() {
    tiles_.assign(size_t(columns_) * size_t(rows_), 0);
    if (whole_) {
        whole_ = false;
        std::fill(tiles_.begin(), tiles_.end(), 1);
    } else {
        matchDraws();
    }
    collectRects();
    hidden_.clear();
    for (const Draw& d : current_) {
        if (!d.covers()) continue;
        if (hidden_.empty()) hidden_.assign(tiles_.size(), 0);
        for (int y = d.coverY0; y <= d.coverY1; ++y)
            std::memset(&hidden_[size_t(y) * size_t(columns_) + size_t(d.coverX0)], 1, size_t(d.coverX1 - d.coverX0 + 1));
    }
    std::swap(previous_, current_);
    return rects_;
}

bool FrameDamage::hidesWhole(const Rect& part) const {
    if (hidden_.empty() || part.size.width <= 0 || part.size.height <= 0) return false;
    const int x0 = std::max(0, int(std::floor(part.getMinX())) / kTile);
    const int y0 = std::max(0, int(std::floor(part.getMinY())) / kTile);
    const int x1 = std::min(columns_ - 1, (int(std::ceil(part.getMaxX())) - 1) / kTile);
    const int y1 = std::min(rows_ - 1, (int(std::ceil(part.getMaxY())) - 1) / kTile);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!hidden_[size_t(y) * size_t(columns_) + size_t(x)]) return false;
    return true;
}

} // namespace eng
