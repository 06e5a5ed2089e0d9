// Pictures drawn at another size than the window's (breathing buttons, zooms) are scaled once
// and kept within a budget: the kept picture is exactly what scaling it afresh gives, a texture
// given new pixels is scaled again, and old or surplus sizes are let go.

#include "engine/render/PreparedPictures.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>

namespace {

SDL_Surface* randomSurface(int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = random();
    }
    return s;
}

Uint32 pixelAt(const SDL_Surface& s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
}

// The old path: the source scaled by SDL for this draw alone, then mirrored.
SDL_Surface* scaledAfresh(SDL_Surface* picture, const SDL_Rect& source, int w, int h, bool flipX, bool flipY) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect src = source, dst{0, 0, w, h};
    SDL_SoftStretchLinear(picture, &src, out, &dst);
    SDL_Surface* mirrored = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(mirrored->pixels) + y * mirrored->pitch)[x] =
                pixelAt(*out, flipX ? w - 1 - x : x, flipY ? h - 1 - y : y);
    SDL_FreeSurface(out);
    return mirrored;
}

// Largest difference of any channel.
int worstChannel(const SDL_Surface& a, const SDL_Surface& b) {
    int worst = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((pixelAt(a, x, y) >> shift) & 0xff) -
                                                 int((pixelAt(b, x, y) >> shift) & 0xff)));
    return worst;
}

} // namespace

TEST(PreparedPicturesTest, AZoomedPictureIsWhatScalingItAfreshGivesAndIsKept) {
    eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithSurface(randomSurface(60, 40, 1));
    eng::PreparedPictures pictures;
    struct Ask {
        SDL_Rect source;
        int w, h;
        bool flipX, flipY;
    };
    for (const Ask& ask : {Ask{{0, 0, 60, 40}, 37, 23, false, false}, Ask{{10, 5, 30, 20}, 45, 31, true, false},
                           Ask{{0, 0, 60, 40}, 61, 41, false, true}, Ask{{3, 3, 20, 30}, 9, 14, true, true}}) {
        SCOPED_TRACE(::testing::Message() << ask.w << "x" << ask.h);
        SDL_Surface* zoomed = pictures.getZoomed(*texture, ask.source, ask.w, ask.h, ask.flipX, ask.flipY);
        ASSERT_NE(zoomed, nullptr);
        SDL_Surface* afresh = scaledAfresh(texture->getSurface(), ask.source, ask.w, ask.h, ask.flipX, ask.flipY);
        EXPECT_LE(worstChannel(*zoomed, *afresh), 1);
        SDL_FreeSurface(afresh);
        // Asked again, the same picture: no scaling on the next frame.
        EXPECT_EQ(pictures.getZoomed(*texture, ask.source, ask.w, ask.h, ask.flipX, ask.flipY), zoomed);
    }
    EXPECT_EQ(pictures.count(), 4u);
}

TEST(PreparedPicturesTest, NewPixelsAreScaledAgainAndUnusedPicturesGo) {
    eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithSurface(randomSurface(20, 20, 2));
    eng::PreparedPictures pictures;
    const SDL_Rect whole{0, 0, 20, 20};
    const Uint32 before = pixelAt(*pictures.getZoomed(*texture, whole, 10, 10, false, false), 5, 5);
    // A label re-rendering its text: the texture keeps its place, its pixels change.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xffffffffu);
    texture->setSurface(white);
    SDL_Surface* after = pictures.getZoomed(*texture, whole, 10, 10, false, false);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(pixelAt(*after, 5, 5), before);
    EXPECT_EQ(pixelAt(*after, 5, 5), 0xffffffffu);

    // Not drawn for a while (the texture freed, the screen gone): dropped, memory and all.
    for (uint64_t frame = 0; frame <= eng::PreparedPictures::kKeepFrames + 25; ++frame) pictures.endFrame();
    EXPECT_EQ(pictures.count(), 0u);
    EXPECT_EQ(pictures.zoomedBytes(), 0u);
}

TEST(PreparedPicturesTest, ZoomedSizesStayWithinTheirBudgetNewestFirst) {
    eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithSurface(randomSurface(64, 64, 3));
    eng::PreparedPictures pictures;
    const SDL_Rect whole{0, 0, 64, 64};
    SDL_Surface* window = pictures.get(*texture, whole, 32, 32, false, false); // at the window's scale
    SDL_Surface* favourite = nullptr;
    // A zoom through many sizes of about a megabyte each, one size asked every time.
    for (int size = 400; size < 560; size += 8) {
        favourite = pictures.getZoomed(*texture, whole, 300, 300, false, false);
        ASSERT_NE(pictures.getZoomed(*texture, whole, size, size, false, false), nullptr);
        EXPECT_LE(pictures.zoomedBytes(), eng::PreparedPictures::kZoomedBytes);
    }
    EXPECT_EQ(pictures.getZoomed(*texture, whole, 300, 300, false, false), favourite);
    // Pictures at the window's scale are not part of the budget.
    EXPECT_EQ(pictures.get(*texture, whole, 32, 32, false, false), window);
    // One picture over the budget by itself is still drawn.
    EXPECT_NE(pictures.getZoomed(*texture, whole, 1600, 1600, false, false), nullptr);
}
