#pragma once
// Clock: the wall clock the game reads (hearts, log-on days, pacing). Tests and the headless
// harness switch it to a virtual time they set and advance; the frame loop keeps its own time.

#include <cstdint>

namespace eng {

class Clock {
public:
    // Seconds since the Unix epoch (real or virtual).
    static int64_t seconds();
    // Milliseconds since the Unix epoch (real or virtual).
    static int64_t milliseconds();

    // Freezes the clock at `epochMs` milliseconds; it moves only through advance().
    static void setVirtual(int64_t epochMs);
    // Moves the clock forward by `seconds` (negative goes back). On the real clock this
    // freezes it at "now" first, so the step is exact.
    static void advance(double seconds);
    // Back to the system clock.
    static void useRealTime();
    static bool isVirtual();
};

} // namespace eng
