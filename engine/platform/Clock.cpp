#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

namespace eng {

namespace {
// The HTTP worker may read the clock too, hence atomics.
std::atomic<bool> g_virtual{false};
std::atomic<int64_t> g_virtualMs{0};

int64_t realMilliseconds() {
    using namespace std::chrono;
    return duration_cast<std::chrono::milliseconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

int64_t Clock::milliseconds() { return g_virtual ? g_virtualMs.load() : realMilliseconds(); }

int64_t Clock::seconds() {
    // Floor, so times before the epoch (tests may set them) still count whole seconds down.
    int64_t ms = milliseconds();
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

void Clock::setVirtual(int64_t epochMs) {
    g_virtualMs = epochMs;
    g_virtual = true;
}

void Clock::advance(double seconds) {
    if (!g_virtual) setVirtual(realMilliseconds());
    g_virtualMs += static_cast<int64_t>(std::llround(seconds * 1000.0));
}

void Clock::useRealTime() { g_virtual = false; }

bool Clock::isVirtual() { return g_virtual; }

} // namespace eng
