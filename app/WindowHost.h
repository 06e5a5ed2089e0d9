#pragma once
// WindowHost: the desktop window as a host of the embedding interface. The SDL window gives the
// game its pixels (on the software path the window's own surface is the game's buffer, and only
// the changed rectangles are shown; on a real GPU a streaming texture takes them), its finger
// (the left mouse button; the right one as a secondary touch), its back key (Escape, Backspace), its size, its background and
// foreground (minimise, restore) and its sound (the audio device pulls the mixed PCM).
// One loop: events, then the game's frame at the steady clock's time, then the wait for the next.

#include "embed/bubble_embed.h"
#include "engine/platform/RenderPath.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {
class FrameStats;
class Label;
}

class WindowHost {
public:
    static constexpr int kDefaultWidth = 450, kDefaultHeight = 800;

    // Null, with the reason in `error`, when SDL cannot open a window.
    static std::unique_ptr<WindowHost> open(const std::string& title, int width, int height, std::string& error);
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Fills what the window decides: the size, the pixel order, the sound the device plays.
    void describe(bubble_settings& settings) const;
    // The game to show and feed from now on (0: none); the sound device starts pulling.
    void attach(bubble_game game);
    // Times every frame into `stats` and keeps `corner` (a label the game shows) saying so.
    void setStats(eng::FrameStats* stats, eng::Label* corner) {
        stats_ = stats;
        corner_ = corner;
    }

    // Runs the game until the window closes or `done` holds (the game asked to quit).
    void run(const std::function<bool()>& done);

    eng::RenderPath path() const { return path_; }

private:
    using Clock = std::chrono::steady_clock;
    WindowHost() = default;
    // Hands the window's events to the game; false when the window was closed.
    bool pumpEvents();
    // The buffer the game draws into now (the window surface on the software path).
    uint8_t* buffer(int& stride);
    void present(const bubble_frame_info& info, Clock::time_point drawn);
    void openSound();
    void waitForNextFrame();
    void updateCorner();
    void recordTimes(Clock::time_point drawn);
    // The sound device's callback: the attached game's mixed sound, silence without one.
    static void pullSound(void* host, uint8_t* stream, int bytes);

    SDL_Window* window_ = nullptr;
    eng::RenderPath path_ = eng::RenderPath::Software;
    SDL_Renderer* renderer_ = nullptr; // GPU path
    SDL_Texture* texture_ = nullptr;   // GPU path: the game's picture
    std::vector<uint8_t> pixels_;      // GPU path: the game's buffer
    SDL_Surface* surface_ = nullptr;   // software path: the window's surface, the game's buffer
    int width_ = 0, height_ = 0;
    bool bgra_ = true;
    bool showWhole_ = true; // the window lost its picture (exposed, new surface)
    uint8_t mouseButton_ = 0; // the SDL button held as the finger, 0: none
    bool minimised_ = false;
    bubble_game game_ = 0;
    uint32_t audioDevice_ = 0;
    int audioRate_ = 0, audioChannels_ = 0;
    eng::FrameStats* stats_ = nullptr;
    eng::Label* corner_ = nullptr;
    Clock::time_point origin_, next_;
};
