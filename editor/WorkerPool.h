#pragma once
// WorkerPool: runs a list of commands as child processes, at most `jobs` at once, without a
// shell (each command is an argument vector). poll() never blocks, so a scene can drive it
// once a frame; cancel() stops the children it started and waits for them.

#include <string>
#include <sys/types.h>
#include <vector>

class WorkerPool {
public:
    struct Job {
        std::vector<std::string> argv; // argv[0] is the program's path
        std::string logFile;           // its stdout and stderr
    };

    WorkerPool(std::vector<Job> jobs, int parallel);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Starts what may start and collects what ended; true once every job has ended.
    bool poll();
    // Blocks until every job has ended (tests, the headless check).
    void wait();
    void cancel();

    size_t total() const { return jobs_.size(); }
    size_t done() const { return done_; }
    bool cancelled() const { return cancelled_; }
    // Exit status of job i once it ended: −1 when it could not start or was killed.
    int status(size_t i) const { return status_[i]; }

private:
    void startMore();
    void reap(pid_t pid, int waitStatus);

    std::vector<Job> jobs_;
    std::vector<int> status_;
    std::vector<pid_t> pids_;
    size_t next_ = 0, done_ = 0;
    int parallel_ = 1;
    bool cancelled_ = false;
};
