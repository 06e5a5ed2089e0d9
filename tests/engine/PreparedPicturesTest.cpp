// Pictures drawn at another size than the window's (breathing buttons, zooms) are scaled once
// and kept within a budget: the kept picture is exactly what scaling it afresh gives, a texture
// given new pixels is scaled again, and old or surplus sizes are let go.

#include "engine/render/PreparedPictures.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"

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

TEST(PreparedPicturesTest, AFrameStoredTurnedComesBackUpright) {
    // The upright 5 x 3 picture, every pixel its own value, stored turned clockwise at (2, 1)
    // of a bigger texture: its top-left lands on the region's top-right.
    const int w = 5, h = 3;
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(atlas, nullptr, 0);
    auto value = [](int x, int y) { return 0xff000000u | Uint32(x) << 8 | Uint32(y); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(atlas->pixels) + (1 + x) * atlas->pitch)[2 + h - 1 - y] =
                value(x, y);
    eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithSurface(atlas);
    eng::PreparedPictures pictures;
    eng::Texture2D* upright = pictures.upright(*texture, SDL_Rect{2, 1, h, w});
    ASSERT_NE(upright, nullptr);
    ASSERT_EQ(upright->getPixelsWide(), w);
    ASSERT_EQ(upright->getPixelsHigh(), h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) EXPECT_EQ(pixelAt(*upright->getSurface(), x, y), value(x, y)) << x << "," << y;
    EXPECT_EQ(pictures.upright(*texture, SDL_Rect{2, 1, h, w}), upright);
    // A region reaching outside the texture is left to SDL.
    EXPECT_EQ(pictures.upright(*texture, SDL_Rect{8, 8, 4, 4}), nullptr);
}

TEST(PreparedPicturesTest, TheWindowDrawsATurnedFrameAsTheOffscreenPathDoes) {
    // Four quadrants of the upright 40 x 20 picture in four colours, stored turned clockwise.
    const Uint32 colours[4] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffff00u}; // TL, TR, BL, BR
    SDL_Surface* stored = SDL_CreateRGBSurfaceWithFormat(0, 20, 40, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x) {
            const int uprightX = y, uprightY = 20 - 1 - x;
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(stored->pixels) + y * stored->pitch)[x] =
                colours[(uprightY >= 10 ? 2 : 0) + (uprightX >= 20 ? 1 : 0)];
        }
    auto frame = eng::SpriteFrame::create(eng::Texture2D::createWithSurface(stored), eng::Rect(0, 0, 40, 20), true);
    eng::Ptr<eng::Node> root = eng::Node::create();
    eng::Ptr<eng::Sprite> sprite = eng::Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(50, 50);
    root->addChild(sprite);
    const eng::Size design(100, 100);
    auto offscreen = eng::renderOffscreen(root.get(), design, 100, 100);
    for (int pixels : {100, 60}) { // at the design's scale and at a window's smaller one
        SCOPED_TRACE(::testing::Message() << pixels << " pixels");
        auto window = eng::renderAsWindow(root.get(), design, pixels, pixels);
        const float k = float(pixels) / 100;
        for (const eng::Vec2& p : {eng::Vec2(40, 44), eng::Vec2(60, 44), eng::Vec2(40, 56), eng::Vec2(60, 56)}) {
            const eng::Color4B expected = offscreen->readPixelAtDesign(p);
            const eng::Color4B seen = window->readPixel(int(p.x * k), int((100 - p.y) * k));
            EXPECT_EQ(seen, expected) << "at " << p.x << "," << p.y;
        }
    }
}
