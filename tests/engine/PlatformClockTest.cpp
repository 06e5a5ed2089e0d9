/*
 * Checks the process-wide clock in both modes: a virtual time set in milliseconds and advanced in
 * seconds, and the system's time. Each test ends with useRealTime(), because the mode would
 * otherwise carry over into later tests.
 */
#include "engine/platform/Clock.h"

#include <ctime>
#include <gtest/gtest.h>

using eng::Clock;

TEST(PlatformClock, VirtualTimeMovesOnlyWhenAdvanced) {
    Clock::setVirtual(1'600'000'000'500);
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_EQ(Clock::milliseconds(), 1'600'000'000'500);
    EXPECT_EQ(Clock::seconds(), 1'600'000'000);
    Clock::advance(0.02);
    Clock::advance(180.0);
    // 500 + 20 + 180000 ms after the start.
    EXPECT_EQ(Clock::milliseconds(), 1'600'000'180'520);
    EXPECT_EQ(Clock::seconds(), 1'600'000'180);
    Clock::advance(-0.6);
    EXPECT_EQ(Clock::milliseconds(), 1'600'000'179'920);
    Clock::setVirtual(-1500);
    // −1.5 s rounds down to −2; integer division would give −1.
    EXPECT_EQ(Clock::seconds(), -2) << "whole seconds count down before the epoch";
    Clock::useRealTime();
}

TEST(PlatformClock, RealTimeFollowsTheSystemAndAdvanceFreezesIt) {
    Clock::useRealTime();
    EXPECT_FALSE(Clock::isVirtual());
    int64_t before = static_cast<int64_t>(std::time(nullptr));
    int64_t now = Clock::seconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, before + 1);
    EXPECT_NEAR(static_cast<double>(Clock::milliseconds() / 1000), static_cast<double>(now), 1.0);

    Clock::advance(3600);
    EXPECT_TRUE(Clock::isVirtual());
    EXPECT_GE(Clock::seconds(), before + 3600);
    EXPECT_LE(Clock::seconds(), before + 3601);
    Clock::useRealTime();
}
