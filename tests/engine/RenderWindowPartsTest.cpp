// A window frame redraws only its changed parts: a picture copied by hand changes them only when
// it lands on other whole pixels, and the drawing pass skips subtrees that drew nothing there.
// What it redraws in parts must still equal a fresh drawing, also for a subtree drawn more than
// once per frame under different clips (as a clipping node draws its children once per band),
// whose change lies only under the first of its clips.

#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Draws its children twice: clipped to the left half, then to the right half of the target.
class TwiceClipped : public eng::Node {
public:
    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentToWorld, float parentOpacity) override {
        for (float left : {0.f, 50.f}) {
            renderer.pushClipRect(eng::Rect(left, 0, 50, 100));
            Node::visit(renderer, parentToWorld, parentOpacity);
            renderer.popClipRect();
        }
    }
};

long differingPixels(SDL_Surface* a, SDL_Surface* b) {
    long off = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            off += reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch)[x] !=
                   reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch)[x];
    return off;
}

std::unique_ptr<eng::Renderer> windowCanvas(int pixels = 100) {
    auto canvas = eng::Renderer::createOffscreen(pixels, pixels);
    canvas->setWindowMode(true);
    canvas->setDesignSize(eng::Size(100, 100));
    return canvas;
}

} // namespace

TEST(RenderWindowPartsTest, PartsRedrawnWithSubtreesSkippedEqualAFreshDrawing) {
    eng::Ptr<eng::Node> root = eng::Node::create();
    auto twice = eng::Ptr<TwiceClipped>(new TwiceClipped());
    root->addChild(twice);
    // A band across both halves, and a square only in the left one, which the first clip draws.
    auto band = eng::LayerColor::create(eng::Color4B(200, 40, 40, 160), 100, 20);
    band->setPosition(0, 10);
    twice->addChild(band);
    auto square = eng::LayerColor::create(eng::Color4B(40, 200, 40, 255), 10, 10);
    square->setPosition(20, 60);
    twice->addChild(square);
    // Far from both, in its own subtree: skipped while only the square changes.
    auto far = eng::LayerColor::create(eng::Color4B(40, 40, 200, 128), 30, 15);
    far->setPosition(5, 80);
    root->addChild(far);

    auto canvas = windowCanvas();
    ASSERT_TRUE(canvas->drawFrame({root.get()}));
    for (int step = 1; step <= 6; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        square->setPosition(20.f + float(step), 60.f - float(step));
        square->setColor(eng::Color3B(uint8_t(40 * step), 200, 40));
        ASSERT_TRUE(canvas->drawFrame({root.get()}));
        auto fresh = windowCanvas();
        fresh->drawFrame({root.get()});
        EXPECT_EQ(differingPixels(canvas->getSurface(), fresh->getSurface()), 0);
    }
    // The square seen where it went, in its last colour.
    const eng::Color4B seen = canvas->readPixelAtDesign(eng::Vec2(30, 58));
    EXPECT_EQ(seen.r, 240);
    EXPECT_EQ(seen.g, 200);
}

TEST(RenderWindowPartsTest, APictureDriftingLessThanAPixelRedrawsOnlyWhenItsPixelsMove) {
    // At the window's scale (60 pixels for 100 points) and at the design's.
    for (int pixels : {60, 100}) {
        SCOPED_TRACE(::testing::Message() << pixels << " pixels");
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(picture, nullptr, 0xc0ff8000u);
        eng::Ptr<eng::Node> root = eng::Node::create();
        eng::Ptr<eng::Sprite> cloud = eng::Sprite::createWithTexture(eng::Texture2D::createWithSurface(picture).get());
        cloud->setAnchorPoint(eng::Vec2::ZERO);
        cloud->setPosition(10, 40);
        root->addChild(cloud);
        auto canvas = windowCanvas(pixels);
        ASSERT_TRUE(canvas->drawFrame({root.get()}));
        int drawn = 0;
        for (int step = 1; step <= 40; ++step) {
            cloud->setPosition(10 + 0.1f * float(step), 40);
            drawn += canvas->drawFrame({root.get()});
            auto fresh = windowCanvas(pixels);
            fresh->drawFrame({root.get()});
            EXPECT_EQ(differingPixels(canvas->getSurface(), fresh->getSurface()), 0) << "step " << step;
        }
        // Four points of drift are four (or two and a half) whole pixels: as many redraws, give or take one.
        const int moves = pixels * 4 / 100;
        EXPECT_GE(drawn, moves);
        EXPECT_LE(drawn, moves + 1);
    }
}

TEST(RenderWindowPartsTest, ChangesAllOverTheScreenRedrawnOnACoarserGridEqualAFreshDrawing) {
    // Eighty translucent dots drifting over a translucent veil: more changed parts than one pass
    // takes, so they are gathered on a coarser grid, where a part drawn twice would show.
    eng::Ptr<eng::Node> root = eng::Node::create();
    root->addChild(eng::LayerColor::create(eng::Color4B(30, 90, 160, 255), 400, 400));
    std::vector<eng::LayerColor*> dots;
    for (int i = 0; i < 80; ++i) {
        auto dot = eng::LayerColor::create(eng::Color4B(uint8_t(50 + i * 2), 220, 90, 150), 5, 5);
        dot->setPosition(float(i * 37 % 390), float(i * 53 % 390));
        dots.push_back(dot.get());
        root->addChild(dot);
    }
    root->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, 90), 400, 400));
    auto canvas = windowCanvas(400);
    canvas->setDesignSize(eng::Size(400, 400));
    ASSERT_TRUE(canvas->drawFrame({root.get()}));
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(::testing::Message() << "step " << step);
        for (eng::LayerColor* dot : dots) dot->setPosition(dot->getPosition() + eng::Vec2(3, 2));
        ASSERT_TRUE(canvas->drawFrame({root.get()}));
        EXPECT_GT(canvas->getChangedRects().size(), 0u);
        auto fresh = windowCanvas(400);
        fresh->setDesignSize(eng::Size(400, 400));
        fresh->drawFrame({root.get()});
        EXPECT_EQ(differingPixels(canvas->getSurface(), fresh->getSurface()), 0);
    }
}
