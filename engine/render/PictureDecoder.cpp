/*
 * Decodes pictures ahead of use through one process-wide queue, served by worker threads or, when
 * there are none, by calls to work. The queue holds jobs weakly, so a submitter that drops its
 * pointer cancels a job nobody has begun. A worker moves a job from Queued through Working to
 * Done, while work goes from Queued straight to Done; take claims a Queued job for itself or
 * collects a Done one. That state decides who may run the job's Work, and the surface ends with
 * take's caller or is freed with the job.
 */
#include "engine/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>

namespace eng {

class PictureDecoder::Job {
public:
    enum class State { Queued, Working, Done, Taken };

    explicit Job(std::unique_ptr<Work> work) : work_(std::move(work)) {}
    // A picture decoded for a texture that went away first.
    ~Job() {
        if (surface_) SDL_FreeSurface(surface_);
    }

    mutable std::mutex mutex;
    std::condition_variable finished;
    // Guarded by the job's mutex when there are workers. Whoever moves it out of Queued alone runs
    // the work, which is why the decoding itself needs no lock.
    State state = State::Queued;

    bool step() { return work_->step(); }
    // Carries on from wherever earlier steps stopped, so a job partly done by work() is finished,
    // not restarted.
    SDL_Surface* runRest() {
        while (!work_->step()) {
        }
        return work_->release();
    }
    void keepResult() { surface_ = work_->release(); }
    void keep(SDL_Surface* surface) { surface_ = surface; }
    SDL_Surface* release() {
        SDL_Surface* surface = surface_;
        surface_ = nullptr;
        return surface;
    }

private:
    std::unique_ptr<Work> work_;
    SDL_Surface* surface_ = nullptr;
};

namespace {

class WholeJobWork : public PictureDecoder::Work {
public:
    explicit WholeJobWork(PictureDecoder::WholeWork work) : work_(std::move(work)) {}
    ~WholeJobWork() override {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool step() override {
        if (work_) surface_ = work_();
        // Drops whatever the function captured, and keeps a further step from running it again and
        // overwriting the surface.
        work_ = nullptr;
        return true;
    }
    SDL_Surface* release() override {
        SDL_Surface* surface = surface_;
        surface_ = nullptr;
        return surface;
    }

private:
    PictureDecoder::WholeWork work_;
    SDL_Surface* surface_ = nullptr;
};

double steadyMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::unique_ptr<PictureDecoder>& instance() {
    static std::unique_ptr<PictureDecoder> decoder;
    return decoder;
}
} // namespace

void PictureDecoder::start(int threads) {
    if (instance()) return;
    // SDL_image loads its PNG support on first use, which is not safe to race: load it here.
    IMG_Init(IMG_INIT_PNG);
    instance().reset(new PictureDecoder());
    // Workers get the pointer by value: reset() empties instance() before the destructor joins
    // them, so they could not look it up there.
    for (int i = 0; i < threads; ++i) instance()->workers_.emplace_back([decoder = instance().get()] { decoder->run(); });
}

// Jobs still queued stay with their owners in state Queued, and take needs only the job, so they
// can be decoded after this.
void PictureDecoder::stop() { instance().reset(); }

// Also run at the process's end when a host left its game (and so the decoder) running: the
// workers must be joined before their threads are destroyed.
PictureDecoder::~PictureDecoder() {
    {
        // Set under the lock so that a worker between testing its condition and falling asleep
        // cannot miss the wake-up. A worker in the middle of a job finishes it before the join
        // returns.
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

bool PictureDecoder::isRunning() { return instance() != nullptr; }

bool PictureDecoder::isCooperative() { return instance() && instance()->workers_.empty(); }

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(WholeWork work) {
    return submit(std::make_unique<WholeJobWork>(std::move(work)));
}

std::shared_ptr<PictureDecoder::Job> PictureDecoder::submit(std::unique_ptr<Work> work) {
    PictureDecoder* decoder = instance().get();
    // The work is destroyed without having run; the caller has to decode by other means.
    if (!decoder) return nullptr;
    auto job = std::make_shared<Job>(std::move(work));
    {
        std::lock_guard<std::mutex> lock(decoder->mutex_);
        decoder->queue_.push_back(job);
    }
    decoder->wake_.notify_one();
    return job;
}

SDL_Surface* PictureDecoder::take(Job& job) {
    std::unique_lock<std::mutex> lock(job.mutex);
    if (job.state == Job::State::Queued) {
        // No worker has it yet: doing it here is quicker than waiting for one.
        job.state = Job::State::Taken;
        lock.unlock();
        return job.runRest();
    }
    // A worker has the job or has finished it. Taken never turns back into Done, so a second take
    // of the same job would wait here for good.
    job.finished.wait(lock, [&] { return job.state == Job::State::Done; });
    job.state = Job::State::Taken;
    return job.release();
}

bool PictureDecoder::isDone(const Job& job) {
    std::lock_guard<std::mutex> lock(job.mutex);
    return job.state == Job::State::Done;
}

int PictureDecoder::work(double budgetMs, const ClockMs& clockMs) {
    PictureDecoder* decoder = instance().get();
    if (!decoder || !decoder->workers_.empty()) return 0;
    const ClockMs& now = clockMs ? clockMs : ClockMs(steadyMs);
    const double start = now();
    double lastStep = 0;
    int finished = 0;
    // No worker shares the queue or the jobs: nothing here needs their locks.
    while (!decoder->queue_.empty()) {
        // The strong pointer keeps the job alive through its step even if its owner lets go
        // meanwhile.
        std::shared_ptr<Job> job = decoder->queue_.front().lock();
        if (!job || job->state != Job::State::Queued) {
            decoder->queue_.pop_front(); // its texture is gone, or it was taken
            continue;
        }
        // The last step's time stands in for the next one's. With a budget of 4 ms and steps of
        // 1.5 ms, two steps run; then 3 + 1.5 passes 4 and the loop stops.
        if (now() - start + lastStep >= budgetMs) break;
        const double before = now();
        const bool done = job->step();
        lastStep = now() - before;
        // An unfinished job stays at the front and in state Queued, so the next round or call
        // resumes it, or take completes it.
        if (!done) continue;
        job->keepResult();
        job->state = Job::State::Done;
        decoder->queue_.pop_front();
        ++finished;
    }
    return finished;
}

void PictureDecoder::run() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Tested before the queue is touched: stopping leaves the remaining jobs undone
            // instead of draining them.
            if (stopping_) return;
            job = queue_.front().lock();
            queue_.pop_front();
        }
        if (!job) continue; // its texture is gone
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            if (job->state != Job::State::Queued) continue;
            job->state = Job::State::Working;
        }
        // Runs with neither lock held, so submitting and taking other jobs go on during a long
        // decode.
        SDL_Surface* surface = job->runRest();
        {
            std::lock_guard<std::mutex> lock(job->mutex);
            // The surface goes in before the state changes, under the same lock, so whoever sees
            // Done also finds the surface.
            job->keep(surface);
            job->state = Job::State::Done;
        }
        job->finished.notify_all();
    }
}

} // namespace eng
