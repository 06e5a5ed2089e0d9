// What changed between two frames' draw lists: nothing for the same list, the bounds of draws
// that came, went or moved, and of draws whose order changed; bands never overlap.

#include "engine/render/FrameDamage.h"

#include <gtest/gtest.h>

using eng::FrameDamage;
using eng::Rect;

namespace {

struct Draw {
    uint64_t key;
    Rect bounds;
};

const std::vector<Rect>& frame(FrameDamage& damage, const std::vector<Draw>& draws) {
    damage.begin(320, 240);
    for (const Draw& d : draws) damage.add(d.key, d.bounds);
    return damage.finish();
}

bool covers(const std::vector<Rect>& rects, float x, float y) {
    for (const Rect& r : rects)
        if (x >= r.getMinX() && x < r.getMaxX() && y >= r.getMinY() && y < r.getMaxY()) return true;
    return false;
}

} // namespace

TEST(FrameDamageTest, OnlyWhatCameWentMovedOrSwappedIsDamaged) {
    FrameDamage damage;
    const Draw back{1, Rect(0, 0, 320, 240)}, a{2, Rect(40, 40, 20, 20)}, b{3, Rect(50, 50, 20, 20)};
    EXPECT_FALSE(frame(damage, {back, a, b}).empty()) << "the first frame is damaged everywhere";
    EXPECT_TRUE(frame(damage, {back, a, b}).empty());

    const Draw moved{4, Rect(200, 150, 20, 20)};
    const auto& rects = frame(damage, {back, moved, b});
    EXPECT_TRUE(covers(rects, 45, 45)) << "where a was";
    EXPECT_TRUE(covers(rects, 210, 160)) << "where it is now";
    EXPECT_FALSE(covers(rects, 300, 10));

    const auto& swapped = frame(damage, {back, b, moved});
    EXPECT_TRUE(covers(swapped, 55, 55) || covers(swapped, 205, 155)) << "drawing order changed";
    EXPECT_FALSE(covers(swapped, 300, 10));

    damage.invalidate();
    EXPECT_TRUE(covers(frame(damage, {back, b, moved}), 300, 230));
}

TEST(FrameDamageTest, BandsAreFewAndDoNotOverlap) {
    std::vector<Rect> rects;
    for (int i = 0; i < 40; ++i) rects.push_back(Rect(float(i * 7 % 300), float(i * 29 % 700), 16, 16));
    const std::vector<Rect> bands = FrameDamage::bands(rects, 4);
    ASSERT_LE(bands.size(), 4u);
    for (size_t i = 0; i < bands.size(); ++i)
        for (size_t j = i + 1; j < bands.size(); ++j)
            EXPECT_TRUE(bands[i].getMaxY() <= bands[j].getMinY() || bands[j].getMaxY() <= bands[i].getMinY());
    for (const Rect& r : rects) EXPECT_TRUE(covers(bands, r.origin.x + 1, r.origin.y + 1));
}

TEST(FrameDamageTest, ACoarserGridCoversEveryChangeWithFewerPartsThatDoNotOverlap) {
    std::vector<Rect> rects;
    for (int i = 0; i < 60; ++i) rects.push_back(Rect(float(i * 37 % 430), float(i * 53 % 780), 16, 16));
    for (int cell : {32, 64, 128}) {
        const std::vector<Rect> parts = FrameDamage::coarser(rects, cell, 450, 800);
        EXPECT_LE(parts.size(), rects.size()) << cell;
        for (size_t i = 0; i < parts.size(); ++i) {
            EXPECT_LE(parts[i].getMaxX(), 450.f);
            EXPECT_LE(parts[i].getMaxY(), 800.f);
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].getMinX() < parts[j].getMaxX() && parts[j].getMinX() < parts[i].getMaxX() &&
                             parts[i].getMinY() < parts[j].getMaxY() && parts[j].getMinY() < parts[i].getMaxY())
                    << cell << ": parts " << i << " and " << j << " overlap";
        }
        for (const Rect& r : rects) {
            EXPECT_TRUE(covers(parts, r.origin.x + 1, r.origin.y + 1)) << cell;
            EXPECT_TRUE(covers(parts, r.getMaxX() - 1, r.getMaxY() - 1)) << cell;
        }
    }
}
