#include "embed/EmbeddedGame.h"

#include "embed/EditorStart.h"
#include "embed/EngineSession.h"
#include "bot/BotDemo.h"
#include "embed/PixelCopy.h"
#include "embed/ThrowawayRecord.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioMixEngine.h"
#include "engine/platform/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/UserDefaultLock.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"
#include "panels/PauseLayer.h"
#include "screens/BubbleApp.h"
#include "screens/MenuLayer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <limits>

namespace {

const eng::Color4B kBars(0, 0, 0, 255);
constexpr int kGameTouchId = 0;
// The demo's first level is seeded with this unless its host says otherwise.
constexpr unsigned kDemoSeed = 1;
// Without threads (the page) nothing decodes ahead unless the game does it on its own thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kOneThread = true;
#else
constexpr bool kOneThread = false;
#endif
constexpr int kDecoderThreads = 2;

// Every effect ("sound/sound_*"), decoded now rather than in the frame that first plays it.
void keepEffects(eng::AudioMixEngine& mixer, const std::string& assets) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assets) / "sound", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("sound_", 0) == 0) mixer.keepEffect("sound/" + name);
    }
}

double millis(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

eng::EventDispatcher& dispatcher() { return *eng::Director::getInstance()->getEventDispatcher(); }

} // namespace

EmbeddedGame::EmbeddedGame() : pacer_(1000.0 * double(kFrameSeconds)) {}

std::unique_ptr<EmbeddedGame> EmbeddedGame::start(const bubble_settings& settings, int& status, std::string& error) {
    std::unique_ptr<EmbeddedGame> game(new EmbeddedGame());
    status = game->launch(settings, error);
    if (status != BUBBLE_OK) return nullptr;
    return game;
}

std::string EmbeddedGame::recordFolder(const bubble_settings& settings) {
    if (settings.start_scene != BUBBLE_START_DEMO) return embedsession::writableFolder(settings.writable_dir);
    // The bot spends hearts and wins levels: never on the player's record.
    demoRecord_ = std::make_unique<ThrowawayRecord>();
    return demoRecord_->path();
}

int EmbeddedGame::launch(const bubble_settings& settings, std::string& error) {
    const std::string writable = recordFolder(settings);
    if (demoRecord_ && writable.empty()) {
        error = "no throwaway folder could be made for the demo's record";
        return BUBBLE_ERR_UNWRITABLE_FOLDER;
    }
    if (int status = embedsession::checkFolders(settings.assets_dir, writable, error); status != BUBBLE_OK)
        return status;
    // The store takes the record's lock when it opens; a record another game holds is refused
    // before anything of this game starts.
    const bool editor = settings.start_scene == BUBBLE_START_EDITOR;
    // The editor's test-plays keep a record of their own: the player's stays as it was.
    const std::string record = editor ? editorstart::recordFolder(writable) : writable;
    if (editor) {
        std::error_code ec;
        std::filesystem::create_directory(record, ec);
    }
    const std::string store = record + (record.empty() || record.back() == '/' ? "" : "/") +
                              eng::UserDefault::kFileName;
    if (eng::UserDefaultLock(store).state() == eng::UserDefaultLock::State::InUse) {
        error = "another game holds the record in " + writable;
        return BUBBLE_ERR_RECORD_IN_USE;
    }
    bgra_ = settings.pixel_order == BUBBLE_PIXELS_BGRA;
    width_ = settings.width;
    height_ = settings.height;
    density_ = settings.density;
    if (settings.callbacks) {
        quit_ = settings.callbacks->quit;
        quitUser_ = settings.callbacks->user;
    }
    host_ = std::make_unique<EmbedHost>(settings.callbacks, settings.builtin_services != 0, settings.sandbox_store != 0);
    mixer_ = embedsession::begin(settings, record, host_.get());
    // The map's and the level's music, decoded before the first frame rather than in the frame
    // that starts each.
    if (mixer_)
        for (const char* track : {MenuLayer::kMusic, PauseLayer::kMusic}) mixer_->keepMusic(track);

    eng::Director::getInstance()->setFrameSize(float(width_), float(height_));
    if (kOneThread && mixer_) keepEffects(*mixer_, settings.assets_dir);
    // Pictures decode ahead of their first draw, so a new screen comes up without a long frame
    // (as in the window, which starts the decoder before its game).
    if (!eng::PictureDecoder::isRunning()) {
        eng::PictureDecoder::start(kOneThread ? 0 : kDecoderThreads);
        ownsDecoder_ = true;
    }
    const bool demo = settings.start_scene == BUBBLE_START_DEMO;
    const int startLevel = demo && settings.start_level == 0 ? 1 : settings.start_level;
    eng::Application* app = nullptr;
    if (editor) {
        int status = BUBBLE_OK;
        editor_ = editorstart::makeApp(settings, writable, status, error);
        if (!editor_) return status;
        takesSecondary_ = true;
        app = editor_.get();
    } else {
        app_ = std::make_unique<BubbleApp>();
        if (settings.config_url) app_->setConfigUrl(settings.config_url);
        if (startLevel > 0) app_->setStartLevel(startLevel - 1);
        app = app_.get();
    }
    loop_ = std::make_unique<eng::HeadlessLoop>(app);
    canvas_ = eng::Renderer::createOffscreen(width_, height_);
    if (!canvas_ || !loop_->launch() || !eng::Director::getInstance()->getRunningScene()) {
        error = "the game did not start";
        return BUBBLE_ERR_LAUNCH_FAILED;
    }
    canvas_->setWindowMode(true);
    if (demo) demo_ = std::make_unique<BotDemo>(startLevel - 1, kDemoSeed, BotDemo::Timing{});
    // The first screen's pictures (and what it fetches ahead), before its first frame too.
    if (eng::PictureDecoder::isCooperative()) eng::PictureDecoder::work(std::numeric_limits<double>::infinity());
    return BUBBLE_OK;
}

EmbeddedGame::~EmbeddedGame() {
    if (!host_) return; // never launched: nothing of the engine was touched
    reports_.clear();
    demo_.reset();
    overlay_ = nullptr; // its fonts go with the engine below
    canvas_.reset(); // its prepared pictures go before the textures they were made from
    // A check's games go while the game's singletons they use are still there.
    if (editor_ && editor_->session()) editor_->session()->closeCheck();
    embedsession::end(app_ != nullptr || editor_ != nullptr);
    app_.reset();
    editor_.reset();
    if (ownsDecoder_) eng::PictureDecoder::stop();
}

void EmbeddedGame::frame(double nowMs, uint8_t* pixels, int stride, bubble_frame_info& info) {
    info = bubble_frame_info{};
    reports_.drain();
    if (paused_) return;
    eng::Director* director = eng::Director::getInstance();
    const int due = pacer_.due(nowMs);
    const auto start = std::chrono::steady_clock::now();
    if (due > 0 && !director->isEnded()) info.frames_run = runFrames(due);
    if (editor_ && info.frames_run > 0) editor_->betweenFrames();
    if (director->isEnded()) {
        // The player left through the exit confirm: the host ends the session.
        if (!quitTold_ && quit_) quit_(quitUser_);
        quitTold_ = true;
        if (!director->getRunningScene()) director->mainLoop(); // the scene leaves the stage
    }
    const auto ran = std::chrono::steady_clock::now();
    draw(pixels, stride, info);
    const auto drawn = std::chrono::steady_clock::now();
    times_.updateMs = millis(ran - start);
    times_.drawMs = millis(drawn - ran);
    // The coming screens' pictures, in what is left of a quiet frame.
    if (eng::PictureDecoder::isCooperative()) eng::PictureDecoder::work(kDecodeUntilMs - millis(drawn - start));
}

int EmbeddedGame::runFrames(int due) {
    if (!demo_) return loop_->runFrames(due);
    // The bot gives each frame's touches just before it runs.
    int ran = 0;
    for (int i = 0; i < due; ++i) {
        demo_->beforeFrame();
        ran += loop_->runFrames(1);
    }
    return ran;
}

bool EmbeddedGame::snapshot(uint8_t* pixels, int stride) const {
    eng::Director* director = eng::Director::getInstance();
    if (!director->getRunningScene()) return false;
    auto picture = eng::renderAsWindow(director->getRunningScene(), director->getDesignResolutionSize(), width_, height_);
    if (!picture) return false;
    pixelcopy::copyRect(*picture->getSurface(), 0, 0, width_, height_, pixels, stride, bgra_);
    return true;
}

EditorSession* EmbeddedGame::editorSession() const { return editor_ ? editor_->session() : nullptr; }

void EmbeddedGame::setOverlay(eng::Ptr<eng::Node> overlay) { overlay_ = std::move(overlay); }

void EmbeddedGame::draw(uint8_t* pixels, int stride, bubble_frame_info& info) {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    canvas_->setDesignSize(eng::Director::getInstance()->getDesignResolutionSize());
    const bool drawn = canvas_->drawFrame({scene, overlay_.get()}, kBars);
    if (!drawn && !copyWhole_) return;
    std::vector<eng::Rect> rects;
    if (copyWhole_) rects.push_back(eng::Rect(0, 0, float(width_), float(height_)));
    else rects = canvas_->getChangedRects();
    // Only what was drawn is copied; the host may be told of fewer, larger boxes around it, whose
    // other pixels its buffer already holds.
    const SDL_Surface& surface = *canvas_->getSurface();
    for (const eng::Rect& r : rects)
        pixelcopy::copyRect(surface, int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height), pixels,
                            stride, bgra_);
    if (rects.size() > BUBBLE_MAX_CHANGED_RECTS) rects = eng::FrameDamage::bands(std::move(rects), BUBBLE_MAX_CHANGED_RECTS);
    for (const eng::Rect& r : rects)
        info.rects[info.rect_count++] = bubble_rect{int(r.origin.x), int(r.origin.y), int(r.size.width), int(r.size.height)};
    info.changed = info.rect_count > 0;
    copyWhole_ = false;
}

void EmbeddedGame::resize(int width, int height, float density) {
    width_ = width;
    height_ = height;
    density_ = density;
    eng::Director::getInstance()->setFrameSize(float(width), float(height));
    // A new canvas at the new size: the prepared pictures are made again at its scale.
    canvas_ = eng::Renderer::createOffscreen(width, height);
    if (canvas_) canvas_->setWindowMode(true);
    copyWhole_ = true;
}

eng::Vec2 EmbeddedGame::toDesign(float x, float y) const {
    return eng::Director::getInstance()->convertToDesign(eng::Vec2(x, y));
}

void EmbeddedGame::touch(int phase, int pointer, float x, float y, bool secondary) {
    if (paused_ || demo_) return;
    if (phase == BUBBLE_TOUCH_DOWN) {
        if (touchDown_ || ignoringSecondary_) return; // a second finger: only the first is the player's
        if (secondary && !takesSecondary_) {
            // Kept as down so that its moves and up reach nothing either.
            ignoringSecondary_ = true;
            pointer_ = pointer;
            return;
        }
        touchDown_ = true;
        pointer_ = pointer;
        lastTouch_ = toDesign(x, y);
        dispatcher().dispatchTouchBegan(kGameTouchId, lastTouch_, secondary);
        return;
    }
    if (ignoringSecondary_ && pointer == pointer_) {
        if (phase == BUBBLE_TOUCH_UP || phase == BUBBLE_TOUCH_CANCEL) ignoringSecondary_ = false;
        return;
    }
    if (!touchDown_ || pointer != pointer_) return;
    lastTouch_ = toDesign(x, y);
    if (phase == BUBBLE_TOUCH_MOVE) dispatcher().dispatchTouchMoved(kGameTouchId, lastTouch_);
    else endTouch(phase == BUBBLE_TOUCH_CANCEL, lastTouch_);
}

void EmbeddedGame::endTouch(bool cancelled, const eng::Vec2& point) {
    touchDown_ = false;
    if (cancelled) dispatcher().dispatchTouchCancelled(kGameTouchId, point);
    else dispatcher().dispatchTouchEnded(kGameTouchId, point);
}

void EmbeddedGame::back() {
    if (paused_ || demo_) return;
    dispatcher().dispatchKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher().dispatchKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
}

void EmbeddedGame::pause() {
    if (paused_) return;
    // A finger held while the app leaves never comes up.
    if (touchDown_) endTouch(true, lastTouch_);
    ignoringSecondary_ = false;
    paused_ = true;
    loop_->enterBackground();
    eng::AudioEngine::current()->pauseAll();
}

void EmbeddedGame::resume() {
    if (!paused_) return;
    paused_ = false;
    // The time away is not played: frames count afresh from the next one.
    pacer_.restart();
    eng::AudioEngine::current()->resumeAll();
    loop_->enterForeground();
    copyWhole_ = true; // a host's surface may have been lost meanwhile
}

void EmbeddedGame::pullAudio(int16_t* out, int frames) {
    if (mixer_) mixer_->mix(out, frames);
    else std::fill(out, out + frames, int16_t(0));
}
