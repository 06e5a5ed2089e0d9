#pragma once
// Window: the desktop window — a resizable SDL window and its renderer, the design area
// stretched onto it (exact fit). run() drives the application in real time: input through
// WindowInput, one Director frame per interval drawn into the window, until it is closed.

#include "engine/platform/WindowInput.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class Application;
class Scene;

class Window {
public:
    static constexpr int kDefaultWidth = 450, kDefaultHeight = 800;

    // False when no display is there to open a window on (no DISPLAY / WAYLAND_DISPLAY).
    static bool isDisplayAvailable();
    // Null, with the reason in `error`, when SDL cannot open a window.
    static std::unique_ptr<Window> open(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Launches `app` and runs until the window closes or the Director ends; the exit status.
    int run(Application* app);
    // Draws the scene and shows it (also used by run for each frame).
    void drawFrame(Scene* scene);
    Renderer& renderer() { return *renderer_; }
    WindowInput& input() { return input_; }
    SDL_Window* sdl() const { return window_; }

private:
    Window() = default;
    bool pumpEvents();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    WindowInput input_;
    bool frameDrawn_ = false;
};

} // namespace eng
