/*
 * Hands closures from posting threads to the draining one through a mutex-guarded deque.
 */
#include "embed/ReportQueue.h"

void ReportQueue::post(std::function<void()> report) {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.push_back(std::move(report));
}

int ReportQueue::drain() {
    std::deque<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Reports run after the mutex is released, so one may post again.
        due.swap(reports_);
    }
    for (auto& report : due) report();
    return int(due.size());
}

void ReportQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.clear();
}
