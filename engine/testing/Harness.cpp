/*
 * Gives each test an engine in a known state and drives it by hand. An owning harness resets the
 * process-wide singletons, then puts a virtual clock, silent audio and a temporary folder in
 * place; its destructor undoes this. In between, time passes through the headless loop, while
 * touches and keys go straight to the Director's event dispatcher. Because that state is shared by
 * the whole process, two owning harnesses must not overlap: the second one's construction would
 * reset the engine under the first.
 */
#include "engine/testing/Harness.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioSilentEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/FontCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng::testing {

namespace {
std::string makeTempDir() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "bubble-harness-XXXXXX").string();
    // mkdtemp creates the folder and overwrites the six X characters in place, so it needs the
    // string's own writable buffer. With base /tmp the result is /tmp/bubble-harness- plus six
    // characters and a final slash; on failure it is empty.
    if (!mkdtemp(pattern.data())) {
        log("Harness: no temporary directory");
        return "";
    }
    return pattern + "/";
}

// Everything process-wide in the engine goes back to how a fresh process has it.
void resetEngine() {
    Director::getInstance()->reset();
    // Frames hold textures, so frames go first.
    SpriteFrameCache::destroyInstance();
    TextureCache::destroyInstance();
    FontCache::destroyInstance();
    HttpClient::destroyInstance();
    UserDefault::reset();
    FileUtils::resetForTests();
    Device::resetForTests();
    AudioEngine::shutdown();
}
} // namespace

void HarnessClock::setMilliseconds(int64_t epochMs) { Clock::setVirtual(epochMs); }
void HarnessClock::advance(double seconds) { Clock::advance(seconds); }
int64_t HarnessClock::seconds() const { return Clock::seconds(); }
int64_t HarnessClock::milliseconds() const { return Clock::milliseconds(); }

Harness::Harness() {
    // Must come first: the reset also covers FileUtils and audio, so it would discard a writable
    // path or silent engine set before it.
    resetEngine();
    Clock::setVirtual(kEpochMs);
    AudioSilentEngine::install();
    writableDir_ = makeTempDir();
    FileUtils* files = FileUtils::getInstance();
    if (!writableDir_.empty()) files->setWritablePath(writableDir_);
}

// Leaves writableDir_ empty, and the cleared owns_ makes the destructor return before it touches
// the engine.
Harness::Harness(AsItStands) : owns_(false) {}

Harness::~Harness() {
    if (!owns_) return;
    resetEngine();
    Clock::useRealTime();
    if (!writableDir_.empty()) {
        std::error_code ec;
        // The error_code overload keeps a failed deletion from throwing out of the destructor.
        std::filesystem::remove_all(writableDir_, ec);
    }
}

void Harness::addAssetDir(const std::string& dir) { FileUtils::getInstance()->addSearchPath(dir, true); }

void Harness::runScene(Ptr<Scene> scene) {
    if (!scene) return;
    Director* director = Director::getInstance();
    if (!director->getRunningScene()) {
        director->runWithScene(std::move(scene));
        return;
    }
    director->replaceScene(std::move(scene));
    runFrames(1);
}

Scene* Harness::runningScene() const { return Director::getInstance()->getRunningScene(); }

void Harness::advance(double seconds) { loop_.advance(seconds); }

void Harness::runFrames(int frames) { loop_.runFrames(frames); }

void Harness::touchDown(const Vec2& point, int id, bool secondary) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(id, point, secondary);
}

void Harness::touchMove(const Vec2& point, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(id, point);
}

void Harness::touchUp(const Vec2& point, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(id, point);
}

void Harness::touchCancel(const Vec2& point, int id) {
    Director::getInstance()->getEventDispatcher()->dispatchTouchCancelled(id, point);
}

// The frame between lets updates see the finger down. None runs after the release, so effects that
// need a frame show only once the caller runs one.
void Harness::tap(const Vec2& point, int id) {
    touchDown(point, id);
    runFrames(1);
    touchUp(point, id);
}

void Harness::pressBack() {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, true);
    dispatcher->dispatchKey(EventKeyboard::KeyCode::KEY_BACK, false);
}

} // namespace eng::testing
