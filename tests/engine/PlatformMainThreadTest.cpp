#include "engine/platform/MainThread.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using eng::MainThread;

TEST(PlatformMainThread, CallsFromOtherThreadsRunInTheNextFrameOnTheLoopsThread) {
    eng::testing::Harness harness;
    harness.runFrames(1); // the loop claims this thread
    std::vector<std::thread::id> ranOn;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&ranOn] {
            for (int k = 0; k < 10; ++k) MainThread::run([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
        });
    for (auto& t : threads) t.join();
    EXPECT_TRUE(ranOn.empty());
    harness.runFrames(1);
    ASSERT_EQ(ranOn.size(), 80u);
    for (auto id : ranOn) EXPECT_EQ(id, std::this_thread::get_id());

    // On the main thread a call runs at once; a question nobody answers in time gets the fallback.
    bool now = false;
    MainThread::run([&now] { now = true; });
    EXPECT_TRUE(now);
    std::atomic<bool> answer{true};
    std::thread([&answer] { answer = MainThread::ask([] { return true; }, false, 20); }).join();
    EXPECT_FALSE(answer);
    EXPECT_EQ(MainThread::drain(), 1) << "the late question still runs, its answer unused";
}
