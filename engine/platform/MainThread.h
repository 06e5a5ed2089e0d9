#pragma once
// MainThread: the one thread that runs game code, and a queue for calls that arrive on others
// (a phone host's callbacks). The frame loop claims the thread it runs on and drains the queue
// at the start of each frame, as HttpClient delivers its responses.

#include <functional>

namespace eng {

class MainThread {
public:
    // The calling thread becomes the main thread. The frame loop calls it every frame; the
    // library's load claims it first, before any loop runs.
    static void claim();
    // True on the main thread, and on any thread while none has claimed it.
    static bool isCurrent();
    // Thread-safe: runs `fn` at once on the main thread, else queues it for the next drain.
    static void run(std::function<void()> fn);
    // As run(), and waits up to `timeoutMs` for the answer; `fallback` when none came in time
    // (the loop is not running).
    static bool ask(std::function<bool()> fn, bool fallback, int timeoutMs);
    // Runs the queued calls in arrival order; calls queued meanwhile wait for the next drain.
    // Returns how many ran. Main thread only.
    static int drain();
    // Forgets the main thread and drops queued calls (tests).
    static void resetForTests();
};

} // namespace eng
