#include "engine/platform/HeadlessLoop.h"

#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/platform/Scheduler.h"

#include <algorithm>

namespace eng {

bool HeadlessLoop::launch() { return !app_ || app_->onLaunch(); }

int HeadlessLoop::advance(double seconds) {
    if (!(seconds > 0)) return 0;
    // Whole microseconds, so that 1.0 s is exactly 50 frames of 0.02 s, not 51.
    int64_t wanted = Scheduler::toMicros(seconds);
    int64_t frame = std::max<int64_t>(1, Scheduler::toMicros(Director::getInstance()->getAnimationInterval()));
    // Bounded so that a silly request cannot hang a test for hours.
    int64_t frames = std::min<int64_t>((wanted + frame - 1) / frame, 100000000);
    return runFrames(static_cast<int>(frames));
}

int HeadlessLoop::runFrames(int frames) {
    Director* director = Director::getInstance();
    int ran = 0;
    for (; ran < frames; ++ran) {
        if (director->isEnded()) {
            director->mainLoop(); // lets the scene leave the stage
            break;
        }
        float dt = director->getAnimationInterval();
        if (director->isAnimationRunning()) {
            int64_t us = Scheduler::toMicros(dt);
            elapsedMicros_ += us;
            if (Clock::isVirtual()) Clock::advance(static_cast<double>(us) / 1e6);
        }
        director->mainLoop(dt);
    }
    return ran;
}

void HeadlessLoop::enterBackground() { Application::sendToBackground(app_); }

void HeadlessLoop::enterForeground() { Application::bringToForeground(app_); }

} // namespace eng
