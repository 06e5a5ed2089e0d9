// What changed between two frames' draw lists: nothing for the same list, the bounds of draws
// that came, went or moved, and of draws whose order changed, except in whole tiles hidden under
// an opaque draw that stays with everything after it; bands never overlap.

#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

using eng::FrameDamage;
using eng::Rect;

namespace {

// A draw as the damage tracker sees it. The key stands for the draw's identity, so in these tests
// a draw that moves gets a new key. An empty `opaque` means that it hides nothing.
struct Draw {
    uint64_t key;
    Rect bounds;
    Rect opaque = Rect();
};

// Feeds one whole frame, in drawing order, and returns what differs from the frame before on the
// same `damage`. Tests read the list before they make the next frame.
const std::vector<Rect>& frame(FrameDamage& damage, const std::vector<Draw>& draws) {
    damage.begin(320, 240);
    for (const Draw& d : draws) damage.add(d.key, d.bounds, d.opaque);
    return damage.finish();
}

// Right and bottom edges are excluded, so a point on the edge shared by two neighbours belongs to
// one of them only.
bool covers(const std::vector<Rect>& rects, float x, float y) {
    for (const Rect& r : rects)
        if (x >= r.getMinX() && x < r.getMaxX() && y >= r.getMinY() && y < r.getMaxY()) return true;
    return false;
}

} // namespace

TEST(FrameDamageTest, OnlyWhatCameWentMovedOrSwappedIsDamaged) {
    FrameDamage damage;
    // `a` spans 40 to 60 and `b` 50 to 70 both ways. The probe at (45, 45) lies in `a` alone, so
    // damage found there is not owed to `b`.
    const Draw back{1, Rect(0, 0, 320, 240)}, a{2, Rect(40, 40, 20, 20)}, b{3, Rect(50, 50, 20, 20)};
    EXPECT_FALSE(frame(damage, {back, a, b}).empty()) << "the first frame is damaged everywhere";
    EXPECT_TRUE(frame(damage, {back, a, b}).empty());

    const Draw moved{4, Rect(200, 150, 20, 20)};
    const auto& rects = frame(damage, {back, moved, b});
    EXPECT_TRUE(covers(rects, 45, 45)) << "where a was";
    EXPECT_TRUE(covers(rects, 210, 160)) << "where it is now";
    EXPECT_FALSE(covers(rects, 300, 10));

    const auto& swapped = frame(damage, {back, b, moved});
    // When two draws trade places, either may be taken as the one that moved, so damage at one of
    // them is enough.
    EXPECT_TRUE(covers(swapped, 55, 55) || covers(swapped, 205, 155)) << "drawing order changed";
    EXPECT_FALSE(covers(swapped, 300, 10));

    damage.invalidate();
    // The same list as the frame before would give no damage; after invalidate() even a far
    // corner, away from the small draws, is reported.
    EXPECT_TRUE(covers(frame(damage, {back, b, moved}), 300, 230));
}

TEST(FrameDamageTest, BandsAreFewAndDoNotOverlap) {
    std::vector<Rect> rects;
    for (int i = 0; i < 40; ++i) rects.push_back(Rect(float(i * 7 % 300), float(i * 29 % 700), 16, 16));
    // The second argument is the most bands allowed: 40 scattered squares have to be merged into
    // at most 4.
    const std::vector<Rect> bands = FrameDamage::bands(rects, 4);
    ASSERT_LE(bands.size(), 4u);
    // Only the vertical extents are compared, so two bands side by side in the same rows would
    // fail too.
    for (size_t i = 0; i < bands.size(); ++i)
        for (size_t j = i + 1; j < bands.size(); ++j)
            EXPECT_TRUE(bands[i].getMaxY() <= bands[j].getMinY() || bands[j].getMaxY() <= bands[i].getMinY());
    for (const Rect& r : rects) EXPECT_TRUE(covers(bands, r.origin.x + 1, r.origin.y + 1));
}

TEST(FrameDamageTest, ACoarserGridCoversEveryChangeWithFewerPartsThatDoNotOverlap) {
    std::vector<Rect> rects;
    // The furthest a square can reach is 429 + 16 = 445 across and 779 + 16 = 795 down, so all of
    // them lie inside the 450 by 800 area.
    for (int i = 0; i < 60; ++i) rects.push_back(Rect(float(i * 37 % 430), float(i * 53 % 780), 16, 16));
    for (int cell : {32, 64, 128}) {
        const std::vector<Rect> parts = FrameDamage::coarser(rects, cell, 450, 800);
        EXPECT_LE(parts.size(), rects.size()) << cell;
        for (size_t i = 0; i < parts.size(); ++i) {
            // 450 is not a multiple of a cell: 14 cells of 32 end at 448, and a fifteenth would
            // reach 480. Parts at the edge therefore have to be clipped to the area.
            EXPECT_LE(parts[i].getMaxX(), 450.f);
            EXPECT_LE(parts[i].getMaxY(), 800.f);
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].getMinX() < parts[j].getMaxX() && parts[j].getMinX() < parts[i].getMaxX() &&
                             parts[i].getMinY() < parts[j].getMaxY() && parts[j].getMinY() < parts[i].getMaxY())
                    << cell << ": parts " << i << " and " << j << " overlap";
        }
        for (const Rect& r : rects) {
            EXPECT_TRUE(covers(parts, r.origin.x + 1, r.origin.y + 1)) << cell;
            // The opposite corner is checked as well, since a square may straddle cells and be
            // covered only at its first corner.
            EXPECT_TRUE(covers(parts, r.getMaxX() - 1, r.getMaxY() - 1)) << cell;
        }
    }
}

TEST(FrameDamageTest, ChangesHiddenUnderAnOpaqueDrawThatStaysAreLeftOut) {
    // Tiles are 16 wide here: the first one whole under the panel starts at 32 and the last ends
    // at 192, within its opaque 20 to 200.
    const Draw back{1, Rect(0, 0, 320, 240)};
    // Opaque from 20 to 200 across: tiles 2..11 are whole under it, tile 1 only in part.
    const Draw panel{2, Rect(10, 10, 200, 200), Rect(20, 20, 180, 180)};
    const Draw label{3, Rect(100, 100, 10, 10)};
    // The key comes from the position, so under(100) and under(140) are different draws, 200 and
    // 240, and neither clashes with keys 1 to 5.
    auto under = [](float x) { return Draw{uint64_t(100 + x), Rect(x, 100, 8, 8)}; };
    struct Case {
        const char* what;
        std::vector<Draw> before, after;
        float x, y;   // a point of the change
        bool damaged;
    };
    // Its opaque part, 70 to 250 across, still covers the change at 144. The damage is expected
    // because this panel was not there in the frame before.
    const Draw movedPanel{4, Rect(60, 10, 200, 200), Rect(70, 20, 180, 180)};
    const Draw fadedPanel{5, Rect(10, 10, 200, 200)};
    // Each point lies inside a draw that came, went or changed its place in the order: 144 is in
    // the one from 140 to 148, and 17 in the one from 14 to 22. In the last case the draw keeps
    // its key and bounds and only passes under the panel, but it was visible before, so its place
    // must be redrawn.
    const std::vector<Case> cases = {
        {"moved under the panel", {back, under(100), panel, label}, {back, under(140), panel, label}, 144, 104, false},
        {"moved where the panel is not whole", {back, under(14), panel, label}, {back, under(140), panel, label}, 17, 104, true},
        {"moved over the panel", {back, panel, under(100), label}, {back, panel, under(140), label}, 144, 104, true},
        {"the panel moved too", {back, under(100), panel, label}, {back, under(140), movedPanel, label}, 144, 104, true},
        {"the panel is no longer opaque", {back, under(100), panel, label}, {back, under(140), fadedPanel, label}, 144, 104, true},
        {"the panel went", {back, under(100), panel, label}, {back, under(140), label}, 144, 104, true},
        {"something over the panel changed", {back, under(100), panel, label}, {back, under(100), panel, under(150)}, 104, 104, true},
        {"came from over the panel to under it", {back, panel, under(100), label}, {back, under(100), panel, label}, 104, 104, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameDamage damage;
        frame(damage, c.before);
        // The first frame is damaged everywhere, so `before` is drawn twice to make the comparison
        // with `after` start from a settled frame.
        frame(damage, c.before);
        EXPECT_EQ(covers(frame(damage, c.after), c.x, c.y), c.damaged);
    }
    // What the panel hides needs no clearing before it is drawn over; where it is not whole it does.
    FrameDamage damage;
    frame(damage, {back, panel, label});
    EXPECT_TRUE(damage.hidesWhole(Rect(32, 32, 96, 64)));
    // This area runs from 16 to 48 across while the panel is opaque only from 20, so a strip of 4
    // would be left uncleared.
    EXPECT_FALSE(damage.hidesWhole(Rect(16, 32, 32, 16)));
    frame(damage, {back, label});
    EXPECT_FALSE(damage.hidesWhole(Rect(32, 32, 96, 64))) << "the panel went";
}
