/*
 * Moves calls from other threads onto the main thread through one mutex-guarded queue. A call made
 * on the main thread skips the queue; others wait there until drain() runs them, while ask()
 * blocks its caller on a shared answer. The queue's mutex is never held while a passed function
 * runs, so that function can call back into this class.
 */
#include "engine/platform/MainThread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> calls;
    std::thread::id owner;
    bool claimed = false;
};

Queue& queue() {
    static Queue q;
    return q;
}

} // namespace

void MainThread::claim() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.owner = std::this_thread::get_id();
    q.claimed = true;
}

bool MainThread::isCurrent() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return !q.claimed || q.owner == std::this_thread::get_id();
}

void MainThread::run(std::function<void()> fn) {
    if (!fn) return;
    if (isCurrent()) {
        fn();
        return;
    }
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.calls.push_back(std::move(fn));
}

bool MainThread::ask(std::function<bool()> fn, bool fallback, int timeoutMs) {
    if (!fn) return fallback;
    if (isCurrent()) return fn();
    struct Answer {
        std::mutex mutex;
        std::condition_variable ready;
        bool done = false, value = false;
    };
    // Shared with the queued call, which may run after a timeout has ended this function. fn still
    // runs then, so it must not refer to the caller's locals.
    auto answer = std::make_shared<Answer>();
    run([answer, fn = std::move(fn)] {
        const bool value = fn();
        std::lock_guard<std::mutex> lock(answer->mutex);
        answer->value = value;
        answer->done = true;
        answer->ready.notify_all();
    });
    std::unique_lock<std::mutex> lock(answer->mutex);
    // The predicate covers a drain that answers before the wait begins: done is already true and
    // no notification is needed.
    if (!answer->ready.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return answer->done; })) return fallback;
    return answer->value;
}

int MainThread::drain() {
    Queue& q = queue();
    std::deque<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        due.swap(q.calls);
    }
    for (auto& fn : due) fn();
    return static_cast<int>(due.size());
}

void MainThread::resetForTests() {
    Queue& q = queue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.calls.clear();
    q.claimed = false;
}

} // namespace eng
