#pragma once
// PictureDecoder: decodes picture files ahead of their first draw, so the first frame of a new
// screen does not decode all its pictures at once. The window runs it on a few worker threads;
// a build without threads (the page) runs it with none, and its frames do queued work in small
// steps after drawing (`work`). Headless play does not start it: it decodes nothing it never draws.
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
    // A picture's decoding in steps; safe to run on any thread.
    class Work {
    public:
        virtual ~Work() = default;
        // Does a little more; true once the picture is finished.
        virtual bool step() = 0;
        // The finished surface (null when the picture does not decode), now the caller's.
        virtual SDL_Surface* release() = 0;
    };
    // Makes a surface (null when the picture does not decode) in one step.
    using WholeWork = std::function<SDL_Surface*()>;
    using ClockMs = std::function<double()>;
    class Job;

    // Main thread. Starting a running decoder does nothing; with no threads the queue waits
    // for `work`.
    static void start(int threads = 2);
    // Main thread: joins the workers. Jobs nobody did are done by whoever takes them.
    static void stop();
    static bool isRunning();
    // Running with no threads.
    static bool isCooperative();

    // Queues the work; null when the decoder is not running.
    static std::shared_ptr<Job> submit(std::unique_ptr<Work> work);
    static std::shared_ptr<Job> submit(WholeWork work);
    // The job's surface, now owned by the caller: waits for a worker busy with it, or does the
    // rest of the work here when no worker has taken it yet. Once per job.
    static SDL_Surface* take(Job& job);
    // Without threads, main thread: does queued work, oldest first, a step at a time, and stops
    // before a step like the last one would pass the budget (the first step always runs when
    // there is any budget). Jobs whose texture went away are dropped. Returns the jobs finished.
    static int work(double budgetMs, const ClockMs& clockMs = {});
    // True once a worker has finished the job (tests).
    static bool isDone(const Job& job);

    ~PictureDecoder();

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
