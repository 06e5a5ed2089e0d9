#include "engine/platform/Window.h"

#include "engine/platform/Director.h"
#include "engine/platform/RealtimeLoop.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <cstdlib>

namespace eng {

namespace {
const Color4B kBackdrop(0, 0, 0, 255);
}

bool Window::isDisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    window->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                       SDL_WINDOW_RESIZABLE);
    if (!window->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    window->sdlRenderer_ = SDL_CreateRenderer(window->window_, -1, 0);
    if (!window->sdlRenderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return nullptr;
    }
    window->renderer_ = Renderer::createForWindow(window->sdlRenderer_);
    Size design = Director::getInstance()->getDesignResolutionSize();
    window->renderer_->setDesignSize(design);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window_, &w, &h);
    window->input_.setWindowSize(w, h);
    return window;
}

Window::~Window() {
    Director::getInstance()->setRenderHook(nullptr);
    renderer_.reset(); // its textures go with the SDL renderer below
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (input_.handle(event) == WindowInput::Outcome::QUIT) return false;
    }
    return true;
}

void Window::drawFrame(Scene* scene) {
    renderer_->setDesignSize(Director::getInstance()->getDesignResolutionSize());
    renderer_->beginFrame(kBackdrop);
    renderer_->renderScene(scene);
    frameDrawn_ = true;
}

int Window::run(Application* app) {
    RealtimeLoop loop(app);
    input_.onBackground = [&loop] { loop.enterBackground(); };
    input_.onForeground = [&loop] { loop.enterForeground(); };
    Director::getInstance()->setRenderHook([this](Scene* scene) { drawFrame(scene); });
    int status = loop.run([this] { return pumpEvents(); },
                          [this] {
                              // Nothing is drawn while the loop is stopped (minimised).
                              if (!frameDrawn_) return;
                              renderer_->endFrame();
                              frameDrawn_ = false;
                          });
    input_.onBackground = nullptr;
    input_.onForeground = nullptr;
    return status;
}

} // namespace eng
