// The window's software path on a real (dummy-driver) window: what the canvas draws reaches the
// window's own pixels, a frame in which nothing changed presents nothing, and a resize gives a
// canvas of the new size with the design area between bars.

#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The dummy video driver and the software path, for the life of a test.
class DummyDisplay {
public:
    DummyDisplay() {
        remember("SDL_VIDEODRIVER", video_);
        remember("BUBBLE_RENDERER", path_);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("BUBBLE_RENDERER", "software", 1);
    }
    ~DummyDisplay() {
        restore("SDL_VIDEODRIVER", video_);
        restore("BUBBLE_RENDERER", path_);
    }

private:
    struct Saved {
        bool set = false;
        std::string value;
    };
    static void remember(const char* name, Saved& saved) {
        const char* value = std::getenv(name);
        saved.set = value != nullptr;
        saved.value = value ? value : "";
    }
    static void restore(const char* name, const Saved& saved) {
        if (saved.set) setenv(name, saved.value.c_str(), 1);
        else unsetenv(name);
    }
    Saved video_, path_;
};

uint32_t windowPixel(SDL_Window* window, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x] & 0xffffff;
}

std::unique_ptr<eng::Window> openWindow() {
    std::string error;
    auto window = eng::Window::open("test", 450, 800, error);
    EXPECT_TRUE(window) << error;
    return window;
}

} // namespace

TEST(WindowPathTest, TheSoftwarePathPresentsWhatChangedAndFollowsResizes) {
    eng::testing::Harness harness;
    DummyDisplay display;
    auto window = openWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->path(), eng::RenderPath::Software);

    auto scene = eng::Scene::create();
    auto layer = eng::LayerColor::create(eng::Color4B(200, 40, 40, 255));
    scene->addChild(layer);
    window->drawFrame(scene.get());
    window->present();
    ASSERT_TRUE(window->renderer());
    EXPECT_EQ(window->renderer()->getPixelWidth(), 450);
    EXPECT_EQ(windowPixel(window->sdl(), 225, 400), 0xc82828u);

    window->drawFrame(scene.get());
    EXPECT_TRUE(window->renderer()->getChangedRects().empty()) << "nothing moved, nothing is drawn";

    layer->setColor(eng::Color3B(40, 200, 40));
    window->drawFrame(scene.get());
    window->present();
    EXPECT_FALSE(window->renderer()->getChangedRects().empty());
    EXPECT_EQ(windowPixel(window->sdl(), 225, 400), 0x28c828u);

    // Wider than the design's shape: bars at the sides, the game between them.
    SDL_SetWindowSize(window->sdl(), 900, 800);
    SDL_PumpEvents();
    window->drawFrame(scene.get());
    window->present();
    EXPECT_EQ(window->renderer()->getPixelWidth(), 900);
    EXPECT_EQ(windowPixel(window->sdl(), 10, 400), 0u);
    EXPECT_EQ(windowPixel(window->sdl(), 450, 400), 0x28c828u);
    EXPECT_EQ(windowPixel(window->sdl(), 890, 400), 0u);
}

TEST(WindowPathTest, FramesRunElsewhereAreShownUntilTheWindowCloses) {
    eng::testing::Harness harness;
    DummyDisplay display;
    auto window = openWindow();
    ASSERT_TRUE(window);
    auto scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(eng::Color4B(10, 20, 30, 255)));
    harness.runScene(scene);
    window->followFrames();
    harness.runFrames(2);
    EXPECT_EQ(windowPixel(window->sdl(), 100, 100), 0x0a141eu);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_THROW(harness.runFrames(1), eng::Window::Closed);
}
