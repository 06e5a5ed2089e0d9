/*
 * Opens the SDL window, chooses between the GPU and the software path, and moves each frame from
 * the Director to the screen. The Director's render hook calls drawFrame(), which picks a renderer
 * through target() and draws; present() then shows the result. The flags frameDrawn_,
 * somethingDrawn_ and copyWhole_ carry the state between these steps: whether a frame is waiting,
 * whether it changed anything, and whether the window needs the full picture again. run() and
 * followFrames() differ in who drives the frames, but both pump events, draw, present and record
 * times around the same hook.
 */
#include "engine/platform/Window.h"

#include "engine/platform/Director.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/RealtimeLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace eng {

namespace {

const Color4B kBackdrop(0, 0, 0, 255);

double millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

SDL_Window* createWindow(const std::string& title, int width, int height) {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE);
}

// The canvas is ARGB; a window surface with the same colour layout takes plain row copies.
bool copiesByRow(const SDL_Surface& from, const SDL_Surface& to) {
    const SDL_PixelFormat& a = *from.format;
    const SDL_PixelFormat& b = *to.format;
    // The alpha masks are not compared, so a window surface with an unused fourth byte still takes
    // the fast copy.
    return a.BytesPerPixel == 4 && b.BytesPerPixel == 4 && a.Rmask == b.Rmask && a.Gmask == b.Gmask &&
           a.Bmask == b.Bmask;
}

// Copies one rectangle to the same place in the window surface, clipped to the area both surfaces
// have, since the canvas and the window may differ in size.
void copyRect(SDL_Surface& from, SDL_Surface& to, const SDL_Rect& r) {
    SDL_Rect box = r;
    SDL_Rect whole{0, 0, std::min(from.w, to.w), std::min(from.h, to.h)};
    if (!SDL_IntersectRect(&box, &whole, &box)) return;
    if (!copiesByRow(from, to) || SDL_MUSTLOCK(&to)) {
        SDL_BlitSurface(&from, &box, &to, &box);
        return;
    }
    // Offsets are in bytes: with a pitch of 1800, a box at x 10, y 2 starts at 2 * 1800 + 10 * 4 =
    // 3640. Each surface uses its own pitch because rows may be padded differently.
    const auto* src = static_cast<const uint8_t*>(from.pixels) + box.y * from.pitch + box.x * 4;
    auto* dst = static_cast<uint8_t*>(to.pixels) + box.y * to.pitch + box.x * 4;
    for (int y = 0; y < box.h; ++y) std::memcpy(dst + y * to.pitch, src + y * from.pitch, size_t(box.w) * 4);
}

} // namespace

bool Window::isDisplayAvailable() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

std::unique_ptr<Window> Window::open(const std::string& title, int width, int height, std::string& error) {
    // The software path writes the window's own pixels; SDL must not put a GL texture behind them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // From here on the destructor undoes the setup, so the early returns below need no cleanup of
    // their own. The failure above returns before there is a video subsystem to quit.
    std::unique_ptr<Window> window(new Window());
    window->window_ = createWindow(title, width, height);
    if (!window->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    window->path_ = preferredRenderPath();
    if (window->path_ == RenderPath::Gpu) {
        window->sdlRenderer_ = SDL_CreateRenderer(window->window_, -1, SDL_RENDERER_ACCELERATED);
        if (!isRealGpu(window->sdlRenderer_)) {
            // GL drawn by the CPU: a fresh window without GL, drawn by our own software path.
            if (window->sdlRenderer_) SDL_DestroyRenderer(window->sdlRenderer_);
            window->sdlRenderer_ = nullptr;
            SDL_DestroyWindow(window->window_);
            window->window_ = createWindow(title, width, height);
            // Has to change before the check below, so that no GPU renderer is made; renderer_
            // then stays null until target() creates the canvas.
            window->path_ = RenderPath::Software;
            if (!window->window_) {
                error = std::string("no window: ") + SDL_GetError();
                return nullptr;
            }
        }
    }
    if (window->path_ == RenderPath::Gpu) {
        window->renderer_ = Renderer::createForWindow(window->sdlRenderer_);
        window->renderer_->setWindowMode(true);
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window->window_, &w, &h);
    window->input_.setWindowSize(w, h);
    return window;
}

Window::~Window() {
    // The hook captures this window, so it goes first: a later Director frame would otherwise call
    // into a destroyed object.
    Director::getInstance()->setRenderHook(nullptr);
    corner_ = nullptr;
    renderer_.reset(); // its textures go with the SDL renderer below
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The stats object is not owned and must outlive its use here. Null turns off both the corner text
// and the timing.
void Window::setStats(FrameStats* stats, Ptr<Label> corner) {
    stats_ = stats;
    corner_ = std::move(corner);
}

bool Window::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            // The window's old pixels are gone, so copying only the changed rectangles would leave
            // holes.
            copyWhole_ = true;
            if (path_ == RenderPath::Gpu && renderer_) renderer_->invalidate();
        }
        if (input_.handle(event) == WindowInput::Outcome::QUIT) return false;
    }
    return true;
}

Renderer* Window::target() {
    if (path_ == RenderPath::Gpu) return renderer_.get();
    // A resize gives the window a new surface; the canvas follows its size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return nullptr;
    // The surface belongs to SDL and is never freed here; the pointer is kept only to notice a
    // replacement, whose pixels do not yet hold our picture.
    if (surface != windowSurface_) {
        windowSurface_ = surface;
        copyWhole_ = true;
    }
    if (!renderer_ || renderer_->getPixelWidth() != surface->w || renderer_->getPixelHeight() != surface->h) {
        renderer_ = Renderer::createOffscreen(surface->w, surface->h);
        if (renderer_) renderer_->setWindowMode(true);
        copyWhole_ = true;
    }
    return renderer_.get();
}

void Window::drawFrame(Scene* scene) {
    drawStart_ = Clock::now();
    Renderer* renderer = target();
    if (renderer) {
        renderer->setDesignSize(Director::getInstance()->getDesignResolutionSize());
        if (stats_ && corner_) corner_->setString(stats_->cornerText());
        somethingDrawn_ = renderer->drawFrame({scene, corner_.get()}, kBackdrop);
        // Stays unset when there was no target, so present() has nothing to show for that frame.
        frameDrawn_ = true;
    }
    drawEnd_ = Clock::now();
}

void Window::presentSoftware() {
    SDL_Surface* canvas = renderer_ ? renderer_->getSurface() : nullptr;
    if (!canvas || !windowSurface_) return;
    // An unchanged frame still goes on when copyWhole_ is set: the canvas holds the last picture,
    // and an exposed window needs it back.
    if (!somethingDrawn_ && !copyWhole_) return;
    std::vector<SDL_Rect> rects;
    if (copyWhole_) {
        rects.push_back(SDL_Rect{0, 0, canvas->w, canvas->h});
    } else {
        for (const Rect& r : renderer_->getChangedRects())
            rects.push_back(SDL_Rect{int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)});
    }
    for (const SDL_Rect& r : rects) copyRect(*canvas, *windowSurface_, r);
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    // Cleared only after the copy, so a return further up leaves the full copy due for the next
    // frame.
    copyWhole_ = false;
}

void Window::present() {
    if (!frameDrawn_) return;
    // Each drawn frame is presented at most once.
    frameDrawn_ = false;
    if (path_ == RenderPath::Gpu) {
        if (somethingDrawn_) renderer_->endFrame();
        return;
    }
    presentSoftware();
}

void Window::recordFrame(Clock::time_point presentStart) {
    if (!stats_) return;
    const Clock::time_point end = Clock::now();
    // Three spans in milliseconds: from the frame's start to drawing, the drawing itself, and
    // presenting.
    stats_->record(millis(drawStart_ - frameStart_), millis(drawEnd_ - drawStart_), millis(end - presentStart));
}

int Window::run(Application* app) {
    RealtimeLoop loop(app);
    // These handlers refer to the local loop, which is why both are cleared before run() returns.
    input_.onBackground = [&loop] { loop.enterBackground(); };
    input_.onForeground = [&loop] { loop.enterForeground(); };
    Director::getInstance()->setRenderHook([this](Scene* scene) { drawFrame(scene); });
    int status = loop.run(
        [this] {
            const bool open = pumpEvents();
            // Taken after the events are handled, so their cost is not counted in the frame's
            // first span.
            frameStart_ = Clock::now();
            return open;
        },
        [this] {
            // Nothing is drawn while the loop is stopped (minimised).
            if (!frameDrawn_) return;
            const Clock::time_point start = Clock::now();
            present();
            recordFrame(start);
        });
    input_.onBackground = nullptr;
    input_.onForeground = nullptr;
    return status;
}

void Window::followFrames() {
    // Frames run by someone else keep running while the window is minimised.
    input_.onBackground = nullptr;
    input_.onForeground = nullptr;
    frameStart_ = nextFrame_ = Clock::now();
    Director::getInstance()->setRenderHook([this](Scene* scene) {
        drawFrame(scene);
        const Clock::time_point start = Clock::now();
        present();
        recordFrame(start);
        const auto interval = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(Director::getInstance()->getAnimationInterval()));
        // Deadlines advance by whole intervals, so small delays are made up. With 20 ms frames and
        // a deadline at 20, finishing at 30 skips the sleep and the next deadline stays 40;
        // finishing at 45 is past 40, so the count restarts at 45.
        nextFrame_ += interval;
        // Fallen behind by more than a frame: count afresh instead of racing to catch up.
        if (Clock::now() > nextFrame_ + interval) nextFrame_ = Clock::now();
        std::this_thread::sleep_until(nextFrame_);
        if (!pumpEvents()) throw Closed{};
        // Restarted after the sleep and the events, so the pacing wait does not show up as frame
        // time.
        frameStart_ = Clock::now();
    });
}

} // namespace eng
