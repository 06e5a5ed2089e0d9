#pragma once
// HeadlessLoop: drives the Director on a virtual clock, as fast as the machine allows. Each frame
// is exactly one animation interval; the wall clock (Clock), when virtual, moves with the frames.

#include <cstdint>

namespace eng {

class Application;

class HeadlessLoop {
public:
    explicit HeadlessLoop(Application* app = nullptr) : app_(app) {}

    // Calls the application's onLaunch; false when it refused.
    bool launch();
    // Runs whole frames until at least `seconds` have passed (counted in microseconds, so 1.0 s
    // is exactly 50 frames of 0.02 s); returns the number run. Stops early once the Director
    // has ended.
    int advance(double seconds);
    // Runs `frames` frames.
    int runFrames(int frames);
    // Virtual seconds run so far.
    double elapsed() const { return static_cast<double>(elapsedMicros_) / 1e6; }

    // As RealtimeLoop: the application is told; without one the animation stops / restarts.
    void enterBackground();
    void enterForeground();

private:
    Application* app_;
    int64_t elapsedMicros_ = 0;
};

} // namespace eng
