#include "engine/platform/RealtimeLoop.h"

#include "engine/platform/Application.h"
#include "engine/platform/Director.h"

#include <chrono>
#include <thread>

namespace eng {

int RealtimeLoop::run(const std::function<bool()>& pumpEvents, const std::function<void()>& present) {
    if (app_ && !app_->onLaunch()) return 1;
    using clock = std::chrono::steady_clock;
    Director* director = Director::getInstance();
    auto next = clock::now();
    while (!director->isEnded()) {
        if (pumpEvents && !pumpEvents()) break;
        float dt = director->getAnimationInterval();
        director->mainLoop(dt);
        if (present && director->isAnimationRunning()) present();
        auto interval = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(dt));
        next += interval;
        auto now = clock::now();
        // Fallen behind by more than a frame: start counting afresh instead of racing to catch up.
        if (now > next + interval) next = now;
        std::this_thread::sleep_until(next);
    }
    director->end();
    director->mainLoop(); // the running scene leaves the stage
    return 0;
}

void RealtimeLoop::enterBackground() { Application::sendToBackground(app_); }

void RealtimeLoop::enterForeground() { Application::bringToForeground(app_); }

} // namespace eng
