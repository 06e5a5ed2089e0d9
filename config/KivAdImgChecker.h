#pragma once
// KivAdImgChecker: the house-ad pictures' own thread, so the main thread never decodes one. A
// job checks one picture with KivAdImgCheck — bytes just downloaded (stored in the picture
// folder when they pass and fit under its cap) or a file kept from an earlier run (deleted when
// it fails) — and hands the outcome to the main thread at its next frame.

#include "engine/render/BoundedPicture.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class KivAdImgChecker {
public:
    struct Outcome {
        eng::BoundedPicture picture; // empty when refused
        std::string problem;         // why not; empty when the picture is there to show
    };
    // Main thread, at most once per job; never after the checker is gone.
    using Done = std::function<void(Outcome&)>;

    // Main thread.
    KivAdImgChecker();
    // Finishes the job in hand; outcomes not yet delivered are dropped.
    ~KivAdImgChecker();
    KivAdImgChecker(const KivAdImgChecker&) = delete;
    KivAdImgChecker& operator=(const KivAdImgChecker&) = delete;

    // Checks downloaded bytes and, when they pass and the folder has room, writes them to `path`.
    void checkDownload(std::string bytes, std::string path, Done done);
    // Checks the picture kept at `path`; deletes it when it fails.
    void checkKept(std::string path, Done done);
    // Jobs queued, in hand or not yet delivered.
    size_t outstanding() const { return outstanding_; }

private:
    struct Job {
        std::string bytes; // empty: read `path`
        std::string path;
        bool kept = false;
        Done done;
    };
    void submit(Job job);
    void run();
    // Checks the job and queues its outcome for the main thread.
    void deliver(Job& job);
    static Outcome perform(Job& job);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    size_t outstanding_ = 0; // main thread only
    // Read on the main thread by delivered outcomes: false once the checker is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::thread worker_;
};
