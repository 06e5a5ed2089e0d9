#pragma once
// RealtimeLoop: runs the Director in real time, one frame per animation interval. Each round:
// `pumpEvents` (the window turns its input into dispatcher calls; false = quit), one frame with
// the interval as dt, `present` (show the drawn frame), then sleep until the next frame is due.
// When the machine falls behind it skips ahead instead of running a burst of catch-up frames.

#include <functional>

namespace eng {

class Application;

class RealtimeLoop {
public:
    explicit RealtimeLoop(Application* app = nullptr) : app_(app) {}

    // Launches the application, then loops until pumpEvents returns false or the Director ends.
    // Returns 0, or 1 when the launch failed.
    int run(const std::function<bool()>& pumpEvents, const std::function<void()>& present);
    // Tells the application (which stops / restarts the Director's animation); without one,
    // stops / restarts it directly.
    void enterBackground();
    void enterForeground();

private:
    Application* app_;
};

} // namespace eng
