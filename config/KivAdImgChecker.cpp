#include "config/KivAdImgChecker.h"

#include "config/KivAdImgCheck.h"
#include "config/KivAdImgFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MainThread.h"

#include <fstream>

namespace {
// A browser module built without threads cannot start one: there the bounded check runs on the
// main thread when it is asked for, and its outcome is handed over at once.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kOwnThread = false;
#else
constexpr bool kOwnThread = true;
#endif
} // namespace

KivAdImgChecker::KivAdImgChecker() {
    eng::BoundedPicture::prepareDecoders();
    // Outcomes are queued for the thread that made the checker, even before its first frame.
    eng::MainThread::claim();
    if (kOwnThread) worker_ = std::thread([this] { run(); });
}

KivAdImgChecker::~KivAdImgChecker() {
    *alive_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void KivAdImgChecker::checkDownload(std::string bytes, std::string path, Done done) {
    submit(Job{std::move(bytes), std::move(path), false, std::move(done)});
}

void KivAdImgChecker::checkKept(std::string path, Done done) { submit(Job{"", std::move(path), true, std::move(done)}); }

void KivAdImgChecker::submit(Job job) {
    ++outstanding_;
    if (!kOwnThread) {
        deliver(job);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void KivAdImgChecker::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        deliver(job);
    }
}

void KivAdImgChecker::deliver(Job& job) {
    auto outcome = std::make_shared<Outcome>(perform(job));
    eng::MainThread::run([this, alive = alive_, done = std::move(job.done), outcome] {
        if (!*alive) return;
        --outstanding_;
        done(*outcome);
    });
}

KivAdImgChecker::Outcome KivAdImgChecker::perform(Job& job) {
    Outcome outcome;
    std::string bytes = std::move(job.bytes);
    if (job.kept) {
        // No more than a download may bring, plus a byte so that a larger file is refused as such.
        std::ifstream in(job.path, std::ios::binary);
        bytes.resize(KivAdImgCheck::kMaxBytes + 1);
        in.read(&bytes[0], std::streamsize(bytes.size()));
        bytes.resize(size_t(in.gcount()));
    }
    outcome.picture = KivAdImgCheck::check(bytes);
    outcome.problem = outcome.picture.refusal();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    if (job.kept) {
        if (!outcome.picture.ok()) files->removeFile(job.path);
    } else if (outcome.picture.ok()) {
        if (!KivAdImgFolder::hasRoomFor(job.path, static_cast<long long>(bytes.size())))
            outcome.problem = "the picture folder is full";
        // Written under a temporary name and renamed: a picture is on disk whole or not at all.
        else if (!files->writeStringToFile(bytes, job.path))
            outcome.problem = "could not be written";
        if (!outcome.problem.empty()) outcome.picture = eng::BoundedPicture();
    }
    return outcome;
}
