/*
 * Sets frames side by side on shelves, tallest first, and starts a new shelf when a row is full;
 * positions go into the caller's rectangles, whose order stays as it was.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace assetgen {

PackResult pack(std::vector<PackRect>& rects, int maxWidth) {
    const int gap = 2;
    int width = maxWidth;
    for (const PackRect& r : rects) width = std::max(width, r.w + 2 * gap);
    // Tallest first keeps shelves dense; ties by width then by input order.
    std::vector<size_t> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rects[a].h != rects[b].h) return rects[a].h > rects[b].h;
        return rects[a].w > rects[b].w;
    });
    int x = gap, y = gap, shelf = 0, used = 0;
    for (size_t i : order) {
        PackRect& r = rects[i];
        // With a width of 100, a first frame 60 wide leaves x at 64; a second would need 64 + 60 +
        // 2 = 126, so it opens a new shelf.
        if (x + r.w + gap > width) {
            x = gap;
            y += shelf + gap;
            shelf = 0;
        }
        r.x = x;
        r.y = y;
        x += r.w + gap;
        shelf = std::max(shelf, r.h);
        used = std::max(used, x);
    }
    PackResult result;
    result.width = std::min(width, std::max(used, 1));
    result.height = y + shelf + gap;
    return result;
}

} // namespace assetgen
