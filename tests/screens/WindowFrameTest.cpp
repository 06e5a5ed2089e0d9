// The window's frames against the offscreen ones: the window path (pictures prepared at the
// window's scale, only what changed redrawn) shows the same picture as the offscreen path at
// the design's size, scaled; a frame in which nothing moved draws nothing; a wide window keeps
// the shape with bars.

#include "tests/screens/ScreenTestSupport.h"

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "play/GameLayer.h"
#include "screens/GameScene.h"
#include "screens/LevelConfirmLayer.h"
#include "ui/PanelTags.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <memory>

namespace {

const eng::Size kDesign(750, 1334);

struct Difference {
    double mean = 0;     // per channel, 0..255
    double farShare = 0; // share of pixels off by more than 48 in some channel
};

// Compares `window` (inside `area`) with `reference` scaled to the area's size.
Difference compare(SDL_Surface* reference, SDL_Surface* window, const SDL_Rect& area) {
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_SoftStretchLinear(reference, nullptr, scaled, nullptr);
    Difference d;
    long far = 0;
    double sum = 0;
    for (int y = 0; y < area.h; ++y) {
        const auto* a = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(scaled->pixels) + y * scaled->pitch);
        const auto* b = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(window->pixels) +
                                                          (y + area.y) * window->pitch) + area.x;
        for (int x = 0; x < area.w; ++x) {
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int delta = std::abs(int((a[x] >> shift) & 0xff) - int((b[x] >> shift) & 0xff));
                sum += delta;
                worst = std::max(worst, delta);
            }
            if (worst > 48) ++far;
        }
    }
    const double pixels = double(area.w) * double(area.h);
    d.mean = sum / (3 * pixels);
    d.farShare = double(far) / pixels;
    SDL_FreeSurface(scaled);
    return d;
}

// Identical pixels of two surfaces of one size, as a share.
double sameShare(SDL_Surface* a, SDL_Surface* b) {
    long same = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) same += (ra[x] & 0xffffff) == (rb[x] & 0xffffff);
    }
    return double(same) / (double(a->w) * double(a->h));
}

// On a mismatch: both pictures next to the test's output, for a look.
void keepPictures(const std::string& name, const eng::Renderer& redrawn, const eng::Renderer& fresh) {
    const std::string dir = std::string(BUBBLE_BINARY_DIR) + "/screens-shots/";
    std::filesystem::create_directories(dir);
    redrawn.savePng(dir + name + "_redrawn.png");
    fresh.savePng(dir + name + "_fresh.png");
}

std::unique_ptr<eng::Renderer> windowCanvas(int width, int height) {
    auto canvas = eng::Renderer::createOffscreen(width, height);
    canvas->setWindowMode(true);
    return canvas;
}

class WindowFrameTest : public ::testing::Test {
protected:
    // Level 1 on the play screen, waiting for a shot.
    void openPlay() {
        ChooseLevelLayer* map = game_.launchToMap();
        ASSERT_NE(map, nullptr);
        LevelButton* first = map->getLevelButton(0);
        ASSERT_TRUE(game_.advanceUntil([&] { return first->getButton()->isEnabled(); }, 2.0));
        game_.tapNode(first->getButton());
        auto* briefing = game_.panel<LevelConfirmLayer>(TAG_PANEL);
        ASSERT_NE(briefing, nullptr);
        game_.tapNode(briefing->getStartButton());
        ASSERT_TRUE(game_.advanceUntil([&] { return dynamic_cast<GameScene*>(game_.scene()) != nullptr; }, 3));
        game_.advance(2.5);
    }
    // Aims and shoots straight up, and lets the shot fly.
    void shootUp() {
        GameLayer* layer = findNode<GameLayer>(game_.scene());
        ASSERT_NE(layer, nullptr);
        const eng::Vec2 aim = layer->getLauncherPoint() + eng::Vec2(0, 400);
        game_.touchDown(aim);
        game_.runFrames(1);
        game_.touchUp(aim);
        game_.runFrames(8);
    }
    ScreenHarness game_;
};

TEST_F(WindowFrameTest, TheWindowPathShowsTheOffscreenPictureAndRedrawsOnlyWhatChanged) {
    openPlay();
    auto canvas = windowCanvas(450, 800);
    const SDL_Rect whole{0, 0, 450, 800};
    ASSERT_TRUE(canvas->drawFrame({game_.scene()}));
    auto reference = eng::renderOffscreen(game_.scene(), kDesign, 750, 1334);
    Difference first = compare(reference->getSurface(), canvas->getSurface(), whole);
    // Today's window picture, every picture scaled by SDL as it is drawn: the scaling alone
    // differs this much from the offscreen one, and the window path may differ no more.
    auto scaledBySdl = eng::renderOffscreen(game_.scene(), kDesign, 450, 800);
    Difference baseline = compare(reference->getSurface(), scaledBySdl->getSurface(), whole);
    EXPECT_LE(first.mean, baseline.mean + 0.1);
    EXPECT_LE(first.farShare, baseline.farShare + 0.001);
    EXPECT_LT(first.mean, 3.0);
    EXPECT_LT(first.farShare, 0.02);

    // Nothing ran: nothing changed, nothing is drawn.
    EXPECT_FALSE(canvas->drawFrame({game_.scene()}));
    EXPECT_TRUE(canvas->getChangedRects().empty());

    // A shot in flight, frame after frame: the partly redrawn canvas equals a fresh full drawing.
    shootUp();
    for (int frame = 0; frame < 30; ++frame) {
        game_.runFrames(1);
        canvas->drawFrame({game_.scene()});
    }
    ASSERT_FALSE(canvas->getChangedRects().empty());
    double changed = 0;
    for (const eng::Rect& r : canvas->getChangedRects()) changed += double(r.size.width * r.size.height);
    EXPECT_LT(changed, 0.9 * 450 * 800) << "a moving bubble does not redraw the whole screen";
    auto fresh = windowCanvas(450, 800);
    fresh->drawFrame({game_.scene()});
    const double same = sameShare(canvas->getSurface(), fresh->getSurface());
    EXPECT_EQ(same, 1.0);
    if (same < 1.0) keepPictures("play_redrawn_in_parts", *canvas, *fresh);
    reference = eng::renderOffscreen(game_.scene(), kDesign, 750, 1334);
    Difference later = compare(reference->getSurface(), canvas->getSurface(), whole);
    EXPECT_LT(later.mean, 3.0);
    EXPECT_LT(later.farShare, 0.02);
}

TEST_F(WindowFrameTest, AWideWindowShowsTheWholeScreenAtOneScaleBetweenBars) {
    game_.launchToMap();
    game_.advance(1.5);
    auto canvas = windowCanvas(900, 800);
    canvas->drawFrame({game_.scene()});
    const eng::Viewport& v = canvas->getViewport();
    EXPECT_EQ(v.height, 800);
    EXPECT_EQ(v.width, 450);
    EXPECT_EQ(v.x, 225);
    // Black bars, and in between the same picture as offscreen.
    for (int y : {0, 400, 799}) {
        EXPECT_EQ(canvas->readPixel(10, y), eng::Color4B(0, 0, 0, 255));
        EXPECT_EQ(canvas->readPixel(890, y), eng::Color4B(0, 0, 0, 255));
    }
    auto reference = eng::renderOffscreen(game_.scene(), kDesign, 750, 1334);
    Difference d = compare(reference->getSurface(), canvas->getSurface(), SDL_Rect{225, 0, 450, 800});
    EXPECT_LT(d.mean, 3.0);
    EXPECT_LT(d.farShare, 0.02);

    // Two seconds of the map's own motion (rising bubbles, the pointing hand), redrawn part by
    // part: the same picture as drawing it afresh.
    for (int frame = 0; frame < 100; ++frame) {
        game_.runFrames(1);
        canvas->drawFrame({game_.scene()});
    }
    auto fresh = windowCanvas(900, 800);
    fresh->drawFrame({game_.scene()});
    const double same = sameShare(canvas->getSurface(), fresh->getSurface());
    EXPECT_EQ(same, 1.0);
    if (same < 1.0) keepPictures("map_redrawn_in_parts", *canvas, *fresh);
}

} // namespace
