// Tinted, fading and additive copies and translucent fills are drawn by hand on the offscreen
// target: every kernel must give exactly the pixels SDL's blit and software fill give, for any
// tint, however the picture or rectangle is clipped.

#include "engine/render/PickedRow.h"
#include "engine/render/TintedBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

// Random colours in runs of clear, opaque and translucent pixels.
SDL_Surface* randomSurface(int w, int h, unsigned seed, bool opaque = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // The same seed gives the same picture, which is how the tests get two identical targets, one
    // for the expected result and one for the result under test.
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        // Rows are found through the pitch, which counts bytes and may be larger than four times
        // the width.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 pixel = random();
            // Runs of five pixels change kind and shift by one run per row. In row 0, x = 0 to 4
            // is clear, 5 to 9 opaque and 10 to 19 keeps its random alpha; row 1 starts with the
            // opaque run.
            switch ((x / 5 + y) % 4) {
            // Only the alpha is cleared. The colour bits stay random, so a kernel that lets the
            // colour of a clear pixel through shows up.
            case 0: pixel &= 0x00ffffff; break;
            case 1: pixel |= 0xff000000; break;
            default: break;
            }
            row[x] = opaque ? pixel | 0xff000000 : pixel;
        }
    }
    return s;
}

// Whole 32-bit pixels are compared, alpha included, so a difference of one in a single channel
// counts. The size is taken from `a`, so `b` must be at least as large.
long differingPixels(const SDL_Surface* a, const SDL_Surface* b) {
    long off = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) off += ra[x] != rb[x];
    }
    return off;
}

const eng::Tint kTints[] = {
    {255, 255, 255, 128, false}, // fading
    {255, 255, 255, 1, false},   // nearly gone
    {200, 90, 30, 255, false},   // coloured
    {17, 250, 128, 77, false},   // coloured and fading
    {255, 255, 255, 255, true},  // additive
    {255, 120, 60, 190, true},   // additive, coloured and fading
};

} // namespace

TEST(RenderTintTest, TintedCopiesMatchSdlsBlitBitForBit) {
    struct Place {
        SDL_Rect source;
        int x, y;
        SDL_Rect clip;
    };
    // The places cover each way a copy can be cut: by the target's edges, by the clip, and by the
    // picture's own bounds.
    const SDL_Rect whole{0, 0, 64, 48};
    const Place places[] = {
        {{0, 0, 40, 30}, 3, 5, whole},          // vector body plus a short tail on every row
        {{7, 2, 1, 9}, 10, 10, whole},          // one pixel wide
        {{1, 1, 13, 7}, -6, -3, whole},         // hanging off the top-left corner
        {{0, 0, 40, 30}, 50, 40, whole},        // hanging off the bottom-right corner
        {{-4, -2, 20, 20}, 0, 0, whole},        // source rect starting outside its picture
        {{0, 0, 40, 30}, 2, 2, {9, 4, 17, 11}}, // clipped on all four sides
        {{0, 0, 40, 30}, 2, 2, {60, 0, 4, 48}}, // clipped away entirely
    };
    SDL_Surface* picture = randomSurface(40, 30, 7);
    int tintIndex = 0;
    for (const eng::Tint& tint : kTints) {
        for (const Place& p : places) {
            SCOPED_TRACE(::testing::Message() << "tint " << tintIndex << ", source " << p.source.x << "," << p.source.y
                                              << " " << p.source.w << "x" << p.source.h << " at " << p.x << "," << p.y);
            // Both targets start from the same random pixels, so even pixels that neither copy
            // should touch are compared.
            SDL_Surface* expected = randomSurface(64, 48, 11);
            SDL_Surface* actual = randomSurface(64, 48, 11);
            // The picture is shared by all cases and keeps its modes between blits, so blend mode,
            // colour and alpha are set again for each one.
            SDL_SetSurfaceBlendMode(picture, tint.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(picture, tint.r, tint.g, tint.b);
            SDL_SetSurfaceAlphaMod(picture, tint.opacity);
            SDL_SetClipRect(expected, &p.clip);
            // SDL writes the clipped rectangle back into `target`, so it gets a copy. Where the
            // source starts outside its picture, SDL moves the target by the part cut off: {-4,
            // -2, 20, 20} at 0,0 draws 16 × 18 pixels from 4,2.
            SDL_Rect source = p.source, target{p.x, p.y, 0, 0};
            SDL_BlitSurface(picture, &source, expected, &target);
            // The result is true even when the clip leaves nothing to draw: it says that the copy
            // was handled, not that pixels changed.
            EXPECT_TRUE(eng::blendTinted(*picture, p.source, *actual, p.x, p.y, p.clip, tint));
            EXPECT_EQ(differingPixels(expected, actual), 0);
            SDL_FreeSurface(expected);
            SDL_FreeSurface(actual);
        }
        ++tintIndex;
    }
    SDL_FreeSurface(picture);
}

TEST(RenderTintTest, EveryKernelThisMachineRunsGivesTheScalarResult) {
    const std::vector<eng::TintKernels> kernels = eng::tintKernelsHere();
    // The plain kernel is the last in the list and serves as the reference. The loop below stops
    // before it, and does nothing on a machine that offers no other.
    const eng::TintKernels scalar = kernels.back();
    // Widths around the vector steps of four and eight pixels; targets opaque and translucent.
    for (size_t k = 0; k + 1 < kernels.size(); ++k) {
        // Widths 1 and 3 never fill a vector step, 4 and 8 fill one exactly, and 5, 9 and 17 leave
        // a single pixel for the tail.
        for (int width : {1, 3, 4, 5, 8, 9, 12, 17, 40}) {
            for (bool opaque : {true, false}) {
                SCOPED_TRACE(::testing::Message() << "kernel " << k << ", width " << width << (opaque ? ", opaque" : ""));
                SDL_Surface* picture = randomSurface(width, 6, unsigned(width));
                SDL_Surface* reference = randomSurface(width, 6, 99, opaque);
                SDL_Surface* fast = randomSurface(width, 6, 99, opaque);
                for (int y = 0; y < 6; ++y) {
                    auto* src = reinterpret_cast<const uint32_t*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
                    auto* a = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(reference->pixels) + y * reference->pitch);
                    auto* b = reinterpret_cast<uint32_t*>(static_cast<Uint8*>(fast->pixels) + y * fast->pitch);
                    // Six rows and six tints: each row of the picture is blended with a tint of
                    // its own.
                    const eng::Tint& tint = kTints[size_t(y) % std::size(kTints)];
                    scalar.blendRow(src, a, width, tint);
                    kernels[k].blendRow(src, b, width, tint);
                    // A fill after the copy, in a colour that changes each row.
                    const uint32_t colour = src[0] | 0x01000000u;
                    scalar.fillRow(a, width, colour);
                    kernels[k].fillRow(b, width, colour);
                }
                EXPECT_EQ(differingPixels(reference, fast), 0);
                SDL_FreeSurface(picture);
                SDL_FreeSurface(reference);
                SDL_FreeSurface(fast);
            }
        }
    }
}

TEST(RenderTintTest, FillsMatchSdlsSoftwareRendererBitForBit) {
    // Fractional rectangles (SDL keeps whole pixels, at least one), partly outside, clipped.
    struct Fill {
        SDL_FRect box;
        SDL_Rect clip;
        SDL_Color colour;
    };
    const SDL_Rect whole{0, 0, 64, 48};
    const Fill fills[] = {
        {{3.7f, 5.2f, 40.6f, 30.9f}, whole, {200, 40, 90, 128}},
        {{-6.5f, -3.5f, 20, 20}, whole, {10, 250, 30, 1}},
        {{50, 40, 30, 30}, whole, {90, 90, 255, 254}},
        {{10, 10, 0.4f, 0.4f}, whole, {255, 255, 255, 100}},  // less than a pixel: one pixel
        {{2, 2, 60, 44}, {9, 4, 17, 11}, {0, 0, 0, 160}},      // a dark layer, clipped
        {{2, 2, 60, 44}, {9, 4, 17, 11}, {40, 200, 100, 255}}, // opaque
        {{2, 2, 60, 44}, {63, 0, 10, 48}, {40, 200, 100, 77}}, // clipped to the last column
    };
    for (const Fill& f : fills) {
        SCOPED_TRACE(::testing::Message() << "box " << f.box.x << "," << f.box.y << " " << f.box.w << "x" << f.box.h
                                          << " alpha " << int(f.colour.a));
        SDL_Surface* expected = randomSurface(64, 48, 5);
        SDL_Surface* actual = randomSurface(64, 48, 5);
        // The software renderer draws straight into `expected`, which must therefore outlive it.
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(expected);
        SDL_RenderSetClipRect(sdl, &f.clip);
        // At full alpha blending would only replace the pixel, so SDL is told to write the colour
        // directly.
        SDL_SetRenderDrawBlendMode(sdl, f.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, f.colour.r, f.colour.g, f.colour.b, f.colour.a);
        SDL_RenderFillRectF(sdl, &f.box);
        // SDL may queue its drawing commands; without the flush the surface could be compared
        // before the fill has reached it.
        SDL_RenderFlush(sdl);
        // The casts cut towards zero, as SDL does: a box at 3.7 with width 40.6 starts at 3 and is
        // 40 wide, −6.5 becomes −6, and a width of 0.4 becomes 0 and is raised to 1.
        const SDL_Rect box{int(f.box.x), int(f.box.y), std::max(1, int(f.box.w)), std::max(1, int(f.box.h))};
        SDL_Rect clip = f.clip;
        // A clip reaching past the target is cut to it first: {63, 0, 10, 48} becomes one column,
        // {63, 0, 1, 48}.
        SDL_IntersectRect(&clip, &whole, &clip);
        EXPECT_TRUE(eng::fillBlended(*actual, box, clip, f.colour.r, f.colour.g, f.colour.b, f.colour.a));
        EXPECT_EQ(differingPixels(expected, actual), 0);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
}

TEST(RenderTintTest, OtherPixelFormatsAreRefusedUntouched) {
    // These pixels are also 32 bits wide but hold red and blue the other way round, so checking
    // the pixel size alone would not be enough to refuse them.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(picture, nullptr, 0xff0000ff);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_Surface* before = SDL_DuplicateSurface(target);
    const SDL_Rect all{0, 0, 16, 16};
    EXPECT_FALSE(eng::blendTinted(*picture, SDL_Rect{0, 0, 8, 8}, *target, 0, 0, all, eng::Tint{}));
    EXPECT_FALSE(eng::fillBlended(*target, all, all, 1, 2, 3, 100));
    // A refusal must come before any write: false means that the target still holds what it held.
    EXPECT_EQ(differingPixels(before, target), 0);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
    SDL_FreeSurface(before);
}

TEST(RenderTintTest, MappedCopiesLandEachSourcePixelWhereTheCornersSay) {
    SDL_Surface* picture = randomSurface(12, 8, 21);
    const SDL_Rect source{2, 1, 8, 6};
    const SDL_Rect whole{0, 0, 64, 48};
    const eng::Tint tint{200, 255, 120, 180, false};
    // Unturned and unscaled at whole pixels: the tinted copy, pixel for pixel.
    SDL_Surface* mapped = randomSurface(64, 48, 3);
    SDL_Surface* copied = randomSurface(64, 48, 3);
    // The three points are where the source's top left, top right and bottom left corners land. 18
    // − 10 = 8 and 26 − 20 = 6 are the source's own size, so nothing is scaled.
    ASSERT_TRUE(eng::blendMapped(*picture, source, *mapped, {10, 20}, {18, 20}, {10, 26}, whole, tint));
    ASSERT_TRUE(eng::blendTinted(*picture, source, *copied, 10, 20, whole, tint));
    EXPECT_EQ(differingPixels(mapped, copied), 0);

    // A quarter turn clockwise: the source's top row becomes the right-hand column.
    SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(turned, nullptr, 0);
    const eng::Tint plain{};
    // From 36,10 the top edge runs down to 36,18 and the left edge runs left to 30,10, so the copy
    // fills columns 30 to 35 and rows 10 to 17.
    ASSERT_TRUE(eng::blendMapped(*picture, source, *turned, {36, 10}, {36, 18}, {30, 10}, whole, plain));
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(expected, nullptr, 0);
    for (int v = 0; v < source.h; ++v)
        for (int u = 0; u < source.w; ++u) {
            const Uint32 s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                             (source.y + v) * picture->pitch)[source.x + u];
            // Source column u goes to row 10 + u and source row v to column 35 − v, so the top
            // row, v = 0, lands in column 35, the last one left of the edge at 36.
            Uint32& d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(expected->pixels) + (10 + u) * expected->pitch)[35 - v];
            eng::tintKernelsHere().back().blendRow(&s, &d, 1, plain);
        }
    EXPECT_EQ(differingPixels(turned, expected), 0);

    // Turned by an odd angle and drawn in two halves: the same pixels as in one go.
    SDL_Surface* once = randomSurface(64, 48, 4);
    SDL_Surface* halves = randomSurface(64, 48, 4);
    const eng::Point2 tl{20.3f, 5.7f}, tr{31.1f, 12.2f}, bl{15.9f, 13.4f};
    ASSERT_TRUE(eng::blendMapped(*picture, source, *once, tl, tr, bl, whole, tint));
    // The clips meet between rows 10 and 11, in the middle of the turned picture. Each row belongs
    // to exactly one half: a row drawn twice would be blended twice. The pixel picked must not
    // depend on where the clip begins.
    ASSERT_TRUE(eng::blendMapped(*picture, source, *halves, tl, tr, bl, SDL_Rect{0, 0, 64, 11}, tint));
    ASSERT_TRUE(eng::blendMapped(*picture, source, *halves, tl, tr, bl, SDL_Rect{0, 11, 64, 37}, tint));
    EXPECT_EQ(differingPixels(once, halves), 0);
    for (SDL_Surface* s : {picture, mapped, copied, turned, expected, once, halves}) SDL_FreeSurface(s);
}

// Each target pixel whose centre falls on the picture takes the source pixel under that centre,
// tinted by the plain kernel: turned, scaled, mirrored and clipped copies, on a random target.
TEST(RenderTintTest, MappedCopiesEqualPickingEachPixelUnderItsCentre) {
    SDL_Surface* picture = randomSurface(20, 14, 31);
    const SDL_Rect source{1, 2, 17, 11};
    struct Case {
        eng::Point2 tl, tr, bl;
        eng::Tint tint;
        SDL_Rect clip;
    };
    const Case cases[] = {
        {{40.2f, 3.3f}, {70.9f, 18.1f}, {30.4f, 24.6f}, {255, 255, 255, 255, false}, {0, 0, 96, 64}},
        {{10.5f, 10.5f}, {60.5f, 10.5f}, {10.5f, 50.5f}, {90, 200, 255, 140, false}, {0, 0, 96, 64}},
        {{80.7f, 50.1f}, {20.2f, 40.3f}, {85.0f, 12.9f}, {255, 120, 40, 255, true}, {7, 9, 61, 33}},
        {{5.0f, 60.0f}, {5.0f, 5.0f}, {94.0f, 60.0f}, {255, 255, 255, 77, false}, {0, 0, 96, 64}},
        {{47.9f, 0.2f}, {48.6f, 63.1f}, {47.1f, 0.9f}, {30, 30, 30, 255, false}, {0, 0, 96, 64}}, // a sliver
    };
    for (const Case& c : cases) {
        SDL_Surface* drawn = randomSurface(96, 64, 8, true);
        SDL_Surface* expected = randomSurface(96, 64, 8, true);
        ASSERT_TRUE(eng::blendMapped(*picture, source, *drawn, c.tl, c.tr, c.bl, c.clip, c.tint));
        // The inverse map as the copy states it: (u, v) per target step from the corners.
        const float ax = (c.tr.x - c.tl.x) / float(source.w), ay = (c.tr.y - c.tl.y) / float(source.w);
        // (ax, ay) is the step on the target for one source column and (dx, dy) the step for one
        // source row.
        const float dx = (c.bl.x - c.tl.x) / float(source.h), dy = (c.bl.y - c.tl.y) / float(source.h);
        // The determinant is the target area that one source pixel covers. It is divided by below,
        // so the corners of a case must not lie on one line.
        const float det = ax * dy - ay * dx;
        // For the upright case ax = 50 / 17 and dy = 40 / 11, so ux is 17 / 50 = 0.34: one target
        // pixel to the right moves about a third of a source pixel.
        const float ux = dy / det, uy = -dx / det, vx = -ay / det, vy = ax / det;
        for (int y = c.clip.y; y < c.clip.y + c.clip.h; ++y)
            for (int x = c.clip.x; x < c.clip.x + c.clip.w; ++x) {
                // The half moves from the pixel's corner to its centre. In the upright case x = 10
                // gives 10 + 0.5 − 10.5 = 0, so that column is the first one drawn.
                const float px = float(x) + 0.5f - c.tl.x, py = float(y) + 0.5f - c.tl.y;
                const float u = ux * px + uy * py, v = vx * px + vy * py;
                // The far edges are excluded, so copies that share an edge do not both claim a
                // centre lying on it. It also keeps the casts below inside the source, and since u
                // and v are not negative there, cutting them off rounds down.
                if (!(u >= 0 && v >= 0 && u < float(source.w) && v < float(source.h))) continue;
                const Uint32 s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                                 (source.y + int(v)) * picture->pitch)[source.x + int(u)];
                Uint32& d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(expected->pixels) + y * expected->pitch)[x];
                eng::tintKernelsHere().back().blendRow(&s, &d, 1, c.tint);
            }
        EXPECT_EQ(differingPixels(drawn, expected), 0);
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(expected);
    }
    SDL_FreeSurface(picture);
}

// Every way this machine picks a turned copy's row gives what plain code picks, misses included.
TEST(RenderTintTest, EveryRowPickerThisMachineRunsGivesTheScalarResult) {
    SDL_Surface* picture = randomSurface(40, 30, 41);
    std::mt19937 random(5);
    std::uniform_real_distribution<float> per(-1.7f, 1.7f), at(-30.f, 60.f), left(-20.f, 40.f);
    const std::vector<eng::PickRow> pickers = eng::pickRowsHere();
    for (int trial = 0; trial < 200; ++trial) {
        eng::RowPick pick;
        pick.uPerX = per(random);
        // In each fifth trial v stays constant along the row, so the whole row either hits or
        // misses the picture's height.
        pick.vPerX = trial % 5 == 0 ? 0.f : per(random);
        pick.uAtRow = at(random);
        pick.vAtRow = at(random);
        pick.left = left(random);
        pick.width = 33;
        pick.height = 27;
        // The picker sees a window of 33 × 27 that starts at column 3, row 2 of the 40 × 30
        // picture. A pick slightly outside the window still reads valid memory, but returns a
        // pixel that does not match.
        pick.pixels = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + 2 * picture->pitch) + 3;
        // The stride counts pixels, the pitch bytes, at four bytes a pixel.
        pick.stride = picture->pitch / 4;
        // Rows start at −20 to 19 and hold 1 to 61 pixels, so full vector steps and short tails
        // both occur.
        const int x0 = int(random() % 40) - 20, count = 1 + int(random() % 61);
        // The two buffers start with different values, so an entry that a picker leaves unwritten
        // cannot match by accident. Misses have to be written too.
        std::vector<uint32_t> expected(size_t(count), 1), got(size_t(count), 2);
        const bool expectedAny = pickers.back()(pick, x0, count, expected.data());
        for (size_t k = 0; k + 1 < pickers.size(); ++k) {
            // The buffer is filled again for each picker; otherwise right answers left by the one
            // before could hide entries that this one skips.
            std::fill(got.begin(), got.end(), 2u);
            EXPECT_EQ(pickers[k](pick, x0, count, got.data()), expectedAny) << "picker " << k << ", trial " << trial;
            EXPECT_EQ(got, expected) << "picker " << k << ", trial " << trial;
        }
    }
    SDL_FreeSurface(picture);
}
