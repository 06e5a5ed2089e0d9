#pragma once
// Window: the desktop window — a resizable SDL window, the design area shown whole in it at
// one scale (bars where the window's shape differs). On a real GPU it draws through SDL's
// accelerated renderer; otherwise (RenderPath) into our own software canvas at the window's
// pixel size, of which only the changed rectangles are drawn and copied to the window. Either
// way a frame in which nothing changed draws and presents nothing.
// run() drives the application in real time: input through WindowInput, one Director frame per
// interval, until the window is closed. followFrames() lets someone else run the frames (the
// demo's bot) and keeps them drawn, presented and paced to real time.

#include "engine/base/Ref.h"
#include "engine/platform/RenderPath.h"
#include "engine/platform/WindowInput.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Window;

namespace eng {

class Application;
class FrameStats;
class Label;
class Scene;

class Window {
public:
    static constexpr int kDefaultWidth = 450, kDefaultHeight = 800;

    // Thrown out of a followed frame when the window was closed.
    struct Closed {};

    // False when no display is there to open a window on (no DISPLAY / WAYLAND_DISPLAY).
    static bool isDisplayAvailable();
    // Null, with the reason in `error`, when SDL cannot open a window.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Launches `app` and runs until the window closes or the Director ends; the exit status.
    int run(Application* app);
    // From now on every frame the Director runs is drawn, presented and paced here, and the
    // window's events are handled after it; closing the window throws Closed.
    void followFrames();

    // Draws the scene (what changed of it) and shows it.
    void drawFrame(Scene* scene);
    void present();
    // Times every frame into `stats` and shows its corner line in `corner` over the scene.
    void setStats(FrameStats* stats, Ptr<Label> corner);

    RenderPath path() const { return path_; }
    // The renderer drawing now (on the software path, made at the window's size on first draw).
    Renderer* renderer() const { return renderer_.get(); }
    WindowInput& input() { return input_; }
    SDL_Window* sdl() const { return window_; }

private:
    using Clock = std::chrono::steady_clock;
    Window() = default;
    bool pumpEvents();
    Renderer* target();
    void presentSoftware();
    void recordFrame(Clock::time_point presentStart);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr; // GPU path only
    RenderPath path_ = RenderPath::Software;
    std::unique_ptr<Renderer> renderer_;
    SDL_Surface* windowSurface_ = nullptr; // software path: what the canvas is copied to
    bool copyWhole_ = true;                // the window lost its picture (new surface, exposed)
    WindowInput input_;
    bool frameDrawn_ = false, somethingDrawn_ = false;
    FrameStats* stats_ = nullptr;
    Ptr<Label> corner_;
    Clock::time_point frameStart_, drawStart_, drawEnd_, nextFrame_;
};

} // namespace eng
