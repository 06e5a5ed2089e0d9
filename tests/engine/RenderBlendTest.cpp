// Straight copies onto the offscreen target are blended by hand: they must give exactly the
// pixels SDL's own blit and software renderer give, wherever the picture lands and however
// it is clipped, and a picture a rounding error away from its own size is not resampled.

#include "RenderTestProbe.h"

#include "engine/render/PixelBlend.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using eng::Ptr;
using namespace probe;

namespace {

// Random colours in runs of clear, opaque and translucent pixels, so both the per-pixel and the
// whole-run shortcuts of the blend are crossed.
SDL_Surface* randomSurface(int w, int h, unsigned seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    std::mt19937 random(seed);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 pixel = random();
            switch ((x / 5 + y) % 4) {
            case 0: pixel &= 0x00ffffff; break;
            case 1: pixel |= 0xff000000; break;
            default: break;
            }
            row[x] = pixel;
        }
    }
    return s;
}

bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, size_t(a->w) * 4) != 0)
            return false;
    }
    return true;
}

} // namespace

TEST(RenderBlendTest, BlendingMatchesSdlsBlitBitForBit) {
    struct Case {
        SDL_Rect source;
        int x, y;
        SDL_Rect clip;
    };
    const SDL_Rect whole{0, 0, 64, 48};
    const Case cases[] = {
        {{0, 0, 40, 30}, 3, 5, whole},          // vector body plus a short tail on every row
        {{7, 2, 1, 9}, 10, 10, whole},          // one pixel wide
        {{1, 1, 13, 7}, -6, -3, whole},         // hanging off the top-left corner
        {{0, 0, 40, 30}, 50, 40, whole},        // hanging off the bottom-right corner
        {{-4, -2, 20, 20}, 0, 0, whole},        // source rect starting outside its picture
        {{30, 20, 25, 25}, 8, 8, whole},        // source rect running past its picture
        {{0, 0, 40, 30}, 2, 2, {9, 4, 17, 11}}, // clipped on all four sides
        {{0, 0, 40, 30}, 2, 2, {60, 0, 4, 48}}, // clipped away entirely
    };
    SDL_Surface* picture = randomSurface(40, 30, 7);
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "source " << c.source.x << "," << c.source.y << " " << c.source.w
                                          << "x" << c.source.h << " at " << c.x << "," << c.y);
        SDL_Surface* expected = randomSurface(64, 48, 11);
        SDL_Surface* actual = randomSurface(64, 48, 11);
        SDL_SetClipRect(expected, &c.clip);
        SDL_Rect source = c.source, target{c.x, c.y, 0, 0};
        SDL_BlitSurface(picture, &source, expected, &target);
        EXPECT_TRUE(eng::blendOver(*picture, c.source, *actual, c.x, c.y, c.clip));
        EXPECT_TRUE(samePixels(expected, actual));
        SDL_FreeSurface(expected);
        SDL_FreeSurface(actual);
    }
    SDL_FreeSurface(picture);
}

TEST(RenderBlendTest, EveryKernelThisMachineRunsMatchesSdl) {
    // Widths around the vector steps of four and eight pixels.
    for (int width : {1, 3, 4, 7, 8, 9, 15, 16, 40}) {
        SDL_Surface* picture = randomSurface(width, 6, unsigned(width));
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_Surface* expected = randomSurface(width, 6, 99);
        SDL_BlitSurface(picture, nullptr, expected, nullptr);
        int kernel = 0;
        for (eng::RowBlend blend : eng::rowBlendsHere()) {
            SCOPED_TRACE(::testing::Message() << "kernel " << kernel++ << ", width " << width);
            SDL_Surface* actual = randomSurface(width, 6, 99);
            for (int y = 0; y < 6; ++y) {
                blend(reinterpret_cast<const uint32_t*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch),
                      reinterpret_cast<uint32_t*>(static_cast<Uint8*>(actual->pixels) + y * actual->pitch), width);
            }
            EXPECT_TRUE(samePixels(expected, actual));
            SDL_FreeSurface(actual);
        }
        SDL_FreeSurface(expected);
        SDL_FreeSurface(picture);
    }
}

TEST(RenderBlendTest, OtherPixelFormatsAreRefusedUntouched) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(picture, nullptr, 0xff0000ff);
    SDL_Surface* target = randomSurface(16, 16, 3);
    SDL_Surface* before = randomSurface(16, 16, 3);
    EXPECT_FALSE(eng::blendOver(*picture, SDL_Rect{0, 0, 8, 8}, *target, 0, 0, SDL_Rect{0, 0, 16, 16}));
    EXPECT_TRUE(samePixels(before, target));
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
    SDL_FreeSurface(before);
}

TEST(RenderBlendTest, SpritesLandOnTheSamePixelsAsSdlsOwnCopy) {
    // Positions in design points (one per pixel, 100 high); SDL truncates toward zero.
    const eng::Vec2 positions[] = {{10, 20}, {10.75f, 20.25f}, {-10.5f, 30.5f}, {85.5f, -7.25f}, {-29.5f, 90}};
    SDL_Surface* pictureSurface = randomSurface(30, 20, 5);
    Ptr<eng::Texture2D> picture = eng::Texture2D::createWithSurface(SDL_DuplicateSurface(pictureSurface));
    for (const eng::Vec2& p : positions) {
        SCOPED_TRACE(::testing::Message() << "at " << p.x << "," << p.y);
        Ptr<eng::Node> root = eng::Node::create();
        Ptr<eng::Sprite> sprite = eng::Sprite::createWithTexture(picture.get());
        sprite->setAnchorPoint(eng::Vec2::ZERO);
        sprite->setPosition(p);
        root->addChild(sprite);
        auto ours = draw(root, 100, 100);

        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, pictureSurface);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_FRect box{p.x, 100 - p.y - 20, 30, 20};
        SDL_RenderCopyF(sdl, texture, nullptr, &box);
        SDL_RenderFlush(sdl);
        int wrong = 0;
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) +
                                                               y * target->pitch)[x];
                eng::Color4B c = ours->readPixel(x, y);
                Uint32 mine = Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
                wrong += mine != pixel;
            }
        }
        EXPECT_EQ(wrong, 0);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
    }
    SDL_FreeSurface(pictureSurface);
}

TEST(RenderBlendTest, APictureARoundingErrorOffItsSizeIsCopiedPixelForPixel) {
    // One-pixel columns, red and blue in turn: any resampling smears or drops a column.
    const int width = 75;
    SDL_Surface* stripes = SDL_CreateRGBSurfaceWithFormat(0, width, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int x = 0; x < width; ++x) {
        SDL_Rect column{x, 0, 1, 10};
        SDL_FillRect(stripes, &column, x % 2 ? 0xff0000ff : 0xffff0000);
    }
    Ptr<eng::Node> root = eng::Node::create();
    for (uint8_t opacity : {uint8_t(255), uint8_t(254)}) { // hand-blended, and left to SDL
        Ptr<eng::Sprite> sprite = eng::Sprite::createWithTexture(eng::Texture2D::createWithSurface(
            SDL_DuplicateSurface(stripes)).get());
        sprite->setAnchorPoint(eng::Vec2::ZERO);
        sprite->setPosition(10, opacity == 255 ? 10 : 40);
        sprite->setScale(0.9999997f); // 75 points come out a hair under 75 pixels
        sprite->setOpacity(opacity);
        root->addChild(sprite);
    }
    auto r = draw(root, 100, 100);
    for (float y : {15.f, 45.f}) {
        SCOPED_TRACE(::testing::Message() << "row " << y);
        for (int x = 0; x < width; ++x) {
            eng::Color4B c = at(*r, 10.5f + float(x), y);
            EXPECT_TRUE(x % 2 ? c.b > 250 && c.r < 5 : c.r > 250 && c.b < 5) << "column " << x << " saw " << c;
        }
        EXPECT_TRUE(near(at(*r, 9.5f, y), kBlack));
        EXPECT_TRUE(near(at(*r, 10.5f + width, y), kBlack));
    }
    SDL_FreeSurface(stripes);
}
