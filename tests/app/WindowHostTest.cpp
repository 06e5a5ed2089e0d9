// The window as a host of the embedding interface, on SDL's dummy video driver: its surface is
// the game's buffer, a click on the menu's start button opens the map, minimising pauses the
// game and restoring resumes it, closing ends the loop.

#include "app/WindowHost.h"

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "screens/ChooseLevelLayer.h"
#include "screens/DailyRewardLayer.h"
#include "screens/MenuLayer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Finds the first node of type T, or of a type derived from it, in the running scene's draw order.
// Gives null when there is no scene or no such node, so the script can ask on each frame whether a
// screen has appeared.
template <class T>
T* shown() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    T* found = nullptr;
    if (scene)
        scene->visitInDrawOrder([&](eng::Node* node) {
            // The visit goes on after a match; the test on `found` keeps the first one from being
            // replaced.
            if (!found) found = dynamic_cast<T*>(node);
        }, false);
    return found;
}

// Only queues the event: SDL copies it, so the local may go, and the game sees it when the window
// next reads its queue.
void push(Uint32 type, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void pushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

// Clicks the centre of `node` as it appears in the window.
void click(const eng::Node* node) {
    const eng::Size size = node->getContentSize();
    // The centre goes from the node's own coordinates to the world and then to window pixels, the
    // units in which SDL reports the mouse.
    const eng::Vec2 p = eng::Director::getInstance()->convertToPixel(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
    push(SDL_MOUSEBUTTONDOWN, int(p.x), int(p.y));
    push(SDL_MOUSEBUTTONUP, int(p.x), int(p.y));
}

} // namespace

TEST(WindowHostTest, TheWindowDrivesTheGameThroughTheInterface) {
    // Has to come before the window opens, because SDL reads these variables when it starts its
    // video and audio.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto window = WindowHost::open("test", 450, 800, error);
    ASSERT_TRUE(window) << error;
    ASSERT_EQ(window->path(), eng::RenderPath::Software) << "no GPU behind the dummy driver";

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bubble-window-host-" + std::to_string(getpid()));
    // The settings hold plain pointers, so the strings need names that outlive bubble_create;
    // c_str() of a temporary would dangle.
    const std::string assets = BUBBLE_RESOURCES_DIR, writable = dir.string();
    bubble_settings s;
    bubble_settings_init(&s);
    s.assets_dir = assets.c_str();
    s.writable_dir = writable.c_str();
    s.language = "en";
    s.builtin_services = 1;
    s.config_url = "http://127.0.0.1:9/app/bubble/bubble.json";
    // Comes after the defaults, so that the window's own size ends up in the settings.
    window->describe(s);
    EXPECT_EQ(s.width, 450);
    EXPECT_EQ(s.height, 800);
    bubble_game game = 0;
    ASSERT_EQ(bubble_create(&s, &game), BUBBLE_OK) << bubble_last_error();
    window->attach(game);

    // A script run between the window's frames: close the day's reward, start, then minimise,
    // restore and close.
    int step = 0, frames = 0;
    uint64_t pausedAt = 0;
    bool stayedStill = false;
    // Called once per turn of the loop; returning true ends it. Steps 0 to 2 wait for a screen to
    // appear instead of counting frames, so slow loading does not upset them. `frames` restarts in
    // steps 3 and 4, so the limit of 500 counts from the last restart.
    window->run([&] {
        ++frames;
        eng::Director* director = eng::Director::getInstance();
        switch (step) {
        case 0:
            if (auto* daily = shown<DailyRewardLayer>()) {
                click(daily->getCloseButton());
                ++step;
            }
            break;
        case 1:
            if (!shown<DailyRewardLayer>() && shown<MenuLayer>()) {
                click(shown<MenuLayer>()->getStartButton());
                ++step;
            }
            break;
        case 2:
            if (shown<ChooseLevelLayer>()) {
                pushWindow(SDL_WINDOWEVENT_MINIMIZED);
                ++step;
            }
            break;
        case 3:
            // Read one call after the minimise event was queued, which gives the window a turn to
            // handle it before the frame total is noted.
            pausedAt = director->getTotalFrames();
            step = 4;
            frames = 0;
            break;
        case 4:
            if (frames < 10) break;
            // Looked at on the tenth call after the total was noted. Both must hold: no frame was
            // added and the animation is stopped.
            stayedStill = director->getTotalFrames() == pausedAt && !director->isAnimationRunning();
            pushWindow(SDL_WINDOWEVENT_RESTORED);
            step = 5;
            frames = 0;
            break;
        case 5:
            if (frames < 5) break;
            EXPECT_GT(director->getTotalFrames(), pausedAt) << "restored: frames run again";
            // Step 6 has no case, so from here the script only counts until the quit event ends
            // the loop.
            push(SDL_QUIT);
            step = 6;
            break;
        }
        return frames > 500; // a script that got stuck ends the run
    });
    EXPECT_EQ(step, 6) << "the script got stuck at this step";
    EXPECT_TRUE(stayedStill) << "minimised: the game paused";
    // The window lets go of the game before the game is destroyed, so it never holds a handle to a
    // destroyed game; the window itself goes last.
    window->attach(0);
    EXPECT_EQ(bubble_destroy(game), BUBBLE_OK);
    window.reset();
    std::filesystem::remove_all(dir);
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("SDL_AUDIODRIVER");
}
