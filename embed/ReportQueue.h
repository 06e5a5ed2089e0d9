#pragma once
// ReportQueue: the host's answers, posted from any thread and run in arrival order on the
// game's thread when it drains them (at the start of a frame).

#include <deque>
#include <functional>
#include <mutex>

class ReportQueue {
public:
    void post(std::function<void()> report);
    // Runs what was posted before the call; reports posted meanwhile wait for the next drain.
    int drain();
    void clear();

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> reports_;
};
