#pragma once
// Harness: runs the engine headless for tests, the way a player would drive it.
// - A fresh Director (no scene, timers, actions or listeners), the virtual wall clock frozen at
//   kEpochMs, a fresh temporary writable directory with an empty store, the silent audio engine,
//   and the built resources on the asset search path.
// - runScene, advance(seconds) in frames of 0.02 s (the wall clock moves with them),
//   touchDown/Move/Up and tap in design points, pressBack, clock() to set or move the wall clock
//   alone (time passing while the app sleeps), screenshot(path).
// - The destructor resets all of it, so tests do not see each other.
// The game's GameHarness derives from this one.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/platform/HeadlessLoop.h"

#include <cstdint>
#include <string>

namespace eng {
class Scene;
}

namespace eng::testing {

// The wall clock as tests see it (seconds and milliseconds since the Unix epoch).
class HarnessClock {
public:
    void setMilliseconds(int64_t epochMs);
    void setSeconds(int64_t epochSeconds) { setMilliseconds(epochSeconds * 1000); }
    // Moves the wall clock only: no frames run.
    void advance(double seconds);
    int64_t seconds() const;
    int64_t milliseconds() const;
};

class Harness {
public:
    // 2024-01-01 00:00:00 UTC.
    static constexpr int64_t kEpochMs = 1704067200000LL;
    static constexpr float kFrame = 0.02f;

    Harness();
    // Drives the engine as it stands (no reset at either end, no folder of its own): frames and
    // touches for a game played between another scene's frames.
    struct AsItStands {};
    explicit Harness(AsItStands);
    virtual ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Puts a fixture folder first on the asset search path.
    void addAssetDir(const std::string& dir);
    // The fresh writable directory (ends in '/').
    const std::string& writableDir() const { return writableDir_; }

    // Shows `scene`: at once when none runs, else replaces the running one and runs one frame
    // so the switch has happened when this returns.
    void runScene(Ptr<Scene> scene);
    Scene* runningScene() const;
    // Runs whole frames of 0.02 s until at least `seconds` have passed (1.0 s is 50 frames,
    // 0.03 s is 2), so an action started now with that duration has ended.
    void advance(double seconds);
    void runFrames(int frames);
    double elapsed() const { return loop_.elapsed(); }

    // Touches in design points (origin bottom-left); `id` tells fingers apart; `secondary` is a
    // mouse's other button.
    void touchDown(const Vec2& point, int id = 0, bool secondary = false);
    void touchMove(const Vec2& point, int id = 0);
    void touchUp(const Vec2& point, int id = 0);
    void touchCancel(const Vec2& point, int id = 0);
    // Down, one frame, up at the same point.
    void tap(const Vec2& point, int id = 0);
    // Press and release of the device back key.
    void pressBack();

    HarnessClock& clock() { return clock_; }

    // Draws the running scene offscreen into a PNG; false when it could not be written.
    bool screenshot(const std::string& path);

private:
    HeadlessLoop loop_;
    HarnessClock clock_;
    std::string writableDir_;
    bool owns_ = true; // it reset the engine and resets it again at the end
};

} // namespace eng::testing
