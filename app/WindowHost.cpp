/*
 * Puts a game of the embedding interface into an SDL window and gives it time, input and sound.
 * Each turn of the loop pumps events into the game, lets it draw into a pixel buffer, shows the
 * result and sleeps until the next frame is due. The pixels go either straight into the window's
 * surface or through a texture on a GPU renderer, a choice made once when the window opens. Sound
 * runs on SDL's own thread and shares the game handle with the loop, so that handle changes only
 * under the audio lock. The caller opens the window, describes it to the game's settings, attaches
 * the created game, runs the loop and detaches before destroying the game.
 */
#include "app/WindowHost.h"

#include "embed/DesktopExtras.h"
#include "engine/platform/FrameStats.h"
#include "engine/scene/Label.h"

#include <SDL.h>

#include <thread>

namespace {

constexpr auto kFrame = std::chrono::milliseconds(20);
// The rate is a request, the channel count is fixed. A block of 1024 frames at 44100 Hz is about
// 23 ms of sound.
constexpr int kSoundRate = 44100, kSoundChannels = 2, kSoundBlock = 1024;

double millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

SDL_Window* createWindow(const std::string& title, int width, int height) {
    return SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                            SDL_WINDOW_RESIZABLE);
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

} // namespace

std::unique_ptr<WindowHost> WindowHost::open(const std::string& title, int width, int height, std::string& error) {
    // The software path writes the window's own pixels; SDL must not put a GL texture behind them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // The destructor quits the video subsystem, so the host is made only once that is up. Every
    // failure below can then just return null and leave the clean-up to it.
    std::unique_ptr<WindowHost> host(new WindowHost());
    host->window_ = createWindow(title, width, height);
    if (!host->window_) {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr;
    }
    host->path_ = eng::preferredRenderPath();
    if (host->path_ == eng::RenderPath::Gpu) {
        host->renderer_ = SDL_CreateRenderer(host->window_, -1, SDL_RENDERER_ACCELERATED);
        if (!eng::isRealGpu(host->renderer_)) {
            // GL drawn by the CPU: a fresh window without GL, shown through its own surface.
            if (host->renderer_) SDL_DestroyRenderer(host->renderer_);
            // Cleared at once, or the destructor would destroy the same renderer again if the new
            // window fails.
            host->renderer_ = nullptr;
            SDL_DestroyWindow(host->window_);
            host->window_ = createWindow(title, width, height);
            host->path_ = eng::RenderPath::Software;
            if (!host->window_) {
                error = std::string("no window: ") + SDL_GetError();
                return nullptr;
            }
        }
    }
    // The window system may grant another size than the one asked for.
    SDL_GetWindowSize(host->window_, &host->width_, &host->height_);
    if (host->path_ == eng::RenderPath::Software) {
        // The game writes straight into the window's pixels when they are 32-bit words.
        SDL_Surface* surface = SDL_GetWindowSurface(host->window_);
        const SDL_PixelFormat* f = surface ? surface->format : nullptr;
        // The masks describe a 32-bit word, the game's pixel order describes bytes. With red at
        // 0xff0000, a little-endian machine stores blue first, hence BGRA.
        const bool argb = f && f->BytesPerPixel == 4 && f->Rmask == 0xff0000 && f->Gmask == 0xff00 && f->Bmask == 0xff;
        const bool abgr = f && f->BytesPerPixel == 4 && f->Rmask == 0xff && f->Gmask == 0xff00 && f->Bmask == 0xff0000;
        if (!argb && !abgr) {
            error = "the window's pixels are not 32-bit RGB words";
            return nullptr;
        }
        host->bgra_ = argb;
    }
    // Sound is optional: a failure in there leaves the host usable and silent.
    host->openSound();
    return host;
}

// The game is detached first, so the audio thread stops pulling from it. The texture goes before
// its renderer, and the renderer before its window.
WindowHost::~WindowHost() {
    attach(0);
    if (audioDevice_) SDL_CloseAudioDevice(audioDevice_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    // The closed device's id still tells that the audio subsystem was started; openSound() has
    // already quit it when no device opened.
    if (audioDevice_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowHost::pullSound(void* user, uint8_t* stream, int bytes) {
    // SDL holds the device's lock during the call: attach() cannot change the game meanwhile.
    const bubble_game game = static_cast<WindowHost*>(user)->game_;
    // A frame is one sample for each channel: 4096 bytes / (2 bytes * 2 channels) = 1024 frames.
    const int frames = bytes / int(sizeof(int16_t) * kSoundChannels);
    // The callback has to fill the whole block, so without a game, or when the pull fails, it
    // writes silence.
    if (game == 0 || bubble_audio_pull(game, reinterpret_cast<int16_t*>(stream), frames) < 0)
        SDL_memset(stream, 0, size_t(bytes));
}

void WindowHost::openSound() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kSoundRate;
    want.format = AUDIO_S16SYS;
    want.channels = kSoundChannels;
    want.samples = kSoundBlock;
    want.callback = pullSound;
    want.userdata = this;
    SDL_AudioSpec got{};
    // Only the frequency may differ from the request. SDL converts the rest, so pullSound() can
    // count on 16-bit stereo. The device starts paused until attach() gives it a game.
    audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!audioDevice_) {
        SDL_Log("no audio device, the game runs silent: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    audioRate_ = got.freq;
    audioChannels_ = kSoundChannels;
}

// Needs the results of open(), and the game must be created with them. Without a device the
// channel count is 0.
void WindowHost::describe(bubble_settings& settings) const {
    settings.width = width_;
    settings.height = height_;
    settings.density = 1;
    settings.pixel_order = bgra_ ? BUBBLE_PIXELS_BGRA : BUBBLE_PIXELS_RGBA;
    settings.audio_sample_rate = audioRate_;
    settings.audio_channels = audioRate_ > 0 ? audioChannels_ : 0;
}

// Zero detaches. Once this returns, the callback no longer uses the previous game, so the caller
// may destroy it.
void WindowHost::attach(bubble_game game) {
    if (audioDevice_) {
        // The device's callback reads the game on its thread: it changes only under the device's lock.
        SDL_LockAudioDevice(audioDevice_);
        SDL_PauseAudioDevice(audioDevice_, game ? 0 : 1);
        game_ = game;
        SDL_UnlockAudioDevice(audioDevice_);
    } else {
        game_ = game;
    }
    // Nothing of the new game is on screen yet, and a press begun before the change must not reach
    // it as a drag.
    showWhole_ = true;
    mouseButton_ = 0;
}

// Empties the event queue into the game; false means that the window was asked to close.
bool WindowHost::pumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The pixel's centre, so a click in the middle pixel lands in the middle of the design area.
        auto at = [](int v) { return float(v) + 0.5f; };
        switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_MOUSEBUTTONDOWN: {
            // One button at a time is the finger; the right one is marked secondary (the editor erases).
            const bool right = e.button.button == SDL_BUTTON_RIGHT;
            // With the left button held, a right press is ignored, and so is its release, as it
            // does not match the held button.
            if ((e.button.button != SDL_BUTTON_LEFT && !right) || mouseButton_ != 0) break;
            mouseButton_ = e.button.button;
            bubble_touch(game_, BUBBLE_TOUCH_DOWN | (right ? BUBBLE_TOUCH_SECONDARY : 0), 0, at(e.button.x), at(e.button.y));
            break;
        }
        case SDL_MOUSEMOTION:
            if (mouseButton_ != 0) bubble_touch(game_, BUBBLE_TOUCH_MOVE, 0, at(e.motion.x), at(e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != mouseButton_ || mouseButton_ == 0) break;
            mouseButton_ = 0;
            bubble_touch(game_, BUBBLE_TOUCH_UP, 0, at(e.button.x), at(e.button.y));
            break;
        case SDL_KEYDOWN:
            // A key held down counts as one step back.
            if (isBackKey(e.key.keysym.sym) && !e.key.repeat) bubble_back(game_);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            // Acts only on a real change: going to the background when already minimised compares
            // true with true and is dropped. This keeps pauses and resumes paired with the window
            // events below, which share the flag.
            if ((e.type == SDL_APP_WILLENTERBACKGROUND) == minimised_) break;
            minimised_ = !minimised_;
            minimised_ ? bubble_pause(game_) : bubble_resume(game_);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                return false;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (e.window.data1 > 0 && e.window.data2 > 0 &&
                    (e.window.data1 != width_ || e.window.data2 != height_)) {
                    width_ = e.window.data1;
                    height_ = e.window.data2;
                    bubble_resize(game_, width_, height_, 1);
                    showWhole_ = true;
                }
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                showWhole_ = true;
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                if (!minimised_) bubble_pause(game_);
                minimised_ = true;
                mouseButton_ = 0;
                break;
            case SDL_WINDOWEVENT_RESTORED:
                if (minimised_) bubble_resume(game_);
                minimised_ = false;
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
    }
    return true;
}

// Gives the memory for the next frame and its bytes per row, or null when the window has no
// surface. It may resize the game, so it has to run before bubble_frame().
uint8_t* WindowHost::buffer(int& stride) {
    if (path_ == eng::RenderPath::Software) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return nullptr;
        if (surface != surface_) {
            // A new surface holds none of the picture: the game redraws it whole.
            surface_ = surface;
            bubble_resize(game_, surface->w, surface->h, 1);
            showWhole_ = true;
        }
        // Rows of a surface may be padded, so the pitch can exceed width * 4.
        stride = surface->pitch;
        return static_cast<uint8_t*>(surface->pixels);
    }
    if (pixels_.size() != size_t(width_) * size_t(height_) * 4) {
        pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
        showWhole_ = true;
    }
    stride = width_ * 4;
    return pixels_.data();
}

// Copies only the changed rectangles unless the whole window is due. An unchanged frame skips the
// copy but still has its times recorded.
void WindowHost::present(const bubble_frame_info& info, Clock::time_point drawn) {
    if (!info.changed && !showWhole_) {
        recordTimes(drawn);
        return;
    }
    std::vector<SDL_Rect> rects;
    if (showWhole_) rects.push_back(SDL_Rect{0, 0, width_, height_});
    else
        for (int i = 0; i < info.rect_count; ++i)
            rects.push_back(SDL_Rect{info.rects[i].x, info.rects[i].y, info.rects[i].w, info.rects[i].h});
    if (path_ == eng::RenderPath::Software) {
        SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
    } else if (texture_) {
        // The source starts at the rectangle's first pixel: in an 800-pixel-wide window, x 10 and
        // y 2 give 2 * 800 * 4 + 10 * 4 = 6440 bytes.
        for (const SDL_Rect& r : rects)
            SDL_UpdateTexture(texture_, &r, pixels_.data() + size_t(r.y) * size_t(width_) * 4 + size_t(r.x) * 4, width_ * 4);
        SDL_RenderClear(renderer_);
        // The back buffer's content is undefined after a present, so the full texture is drawn
        // even when one small rectangle changed.
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }
    showWhole_ = false;
    recordTimes(drawn);
}

void WindowHost::recordTimes(Clock::time_point drawn) {
    if (!stats_) return;
    const desktopextras::FrameTimes times = desktopextras::lastFrameTimes(game_);
    // The third time is the cost of showing the frame, counted from the end of its drawing.
    stats_->record(times.updateMs, times.drawMs, millis(Clock::now() - drawn));
}

// Deadlines advance by a fixed step, so small delays do not add up. With a deadline of 120 ms,
// waking at 130 returns at once and aims for 140, while 141 restarts the count from there.
void WindowHost::waitForNextFrame() {
    next_ += kFrame;
    // Fallen behind by more than a frame: count afresh instead of racing to catch up.
    if (Clock::now() > next_ + kFrame) next_ = Clock::now();
    std::this_thread::sleep_until(next_);
}

void WindowHost::updateCorner() {
    if (stats_ && corner_) corner_->setString(stats_->cornerText());
}

// Returns when `done` holds, the window closes, no buffer is available or a frame fails; the
// caller is not told which.
void WindowHost::run(const std::function<bool()>& done) {
    origin_ = next_ = Clock::now();
    while (!done() && pumpEvents()) {
        // Set before the frame is drawn, so the text appears in that same frame and covers the
        // earlier ones.
        updateCorner();
        int stride = 0;
        uint8_t* pixels = buffer(stride);
        if (!pixels) break;
        bubble_frame_info info;
        // The game's clock is milliseconds since this call began, on a steady clock that does not
        // jump with the system time.
        const double now = millis(Clock::now() - origin_);
        if (bubble_frame(game_, now, pixels, stride, &info) != BUBBLE_OK) break;
        if (!minimised_) present(info, Clock::now());
        waitForNextFrame();
    }
}
