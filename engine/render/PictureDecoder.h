#pragma once
// PictureDecoder: a few worker threads that decode picture files ahead of their first draw, so
// the first frame of a new screen does not decode all its pictures at once. Only the window
// starts it: headless play still decodes nothing it never draws.
// A worker runs only the job's own work (read a file, make a surface); nothing of the renderer
// or the scene graph is touched off the main thread.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace eng {

class PictureDecoder {
public:
    // Makes a surface (null when the picture does not decode); safe to run on any thread.
    using Work = std::function<SDL_Surface*()>;
    class Job;

    // Main thread. Starting a running decoder does nothing.
    static void start(int threads = 2);
    // Main thread: joins the workers. Jobs no worker took are done by whoever takes them.
    static void stop();
    static bool isRunning();

    // Queues the work; null when the decoder is not running.
    static std::shared_ptr<Job> submit(Work work);
    // The job's surface, now owned by the caller: waits for a worker busy with it, or does the
    // work here when no worker has taken it yet. Once per job.
    static SDL_Surface* take(Job& job);
    // True once a worker has finished the job (tests).
    static bool isDone(const Job& job);

private:
    PictureDecoder() = default;
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<Job>> queue_;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

} // namespace eng
