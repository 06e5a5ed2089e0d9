/*
 * Runs commands with posix_spawn and follows each by its index: pids_ holds the pid while the
 * child runs and 0 otherwise, status_ its result. Jobs start in list order from poll() or wait(),
 * not from the constructor. startMore() fills the free places, reap() records an exit and so frees
 * one, and cancel() ends whatever still runs.
 */
#include "editor/WorkerPool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

// A limit below 1 becomes 1; with 0 no job could start and wait() would never return.
WorkerPool::WorkerPool(std::vector<Job> jobs, int parallel)
    : jobs_(std::move(jobs)), status_(jobs_.size(), -1), pids_(jobs_.size(), 0), parallel_(std::max(1, parallel)) {}

WorkerPool::~WorkerPool() { cancel(); }

void WorkerPool::startMore() {
    const auto running = [&] { return std::count_if(pids_.begin(), pids_.end(), [](pid_t p) { return p > 0; }); };
    while (!cancelled_ && next_ < jobs_.size() && running() < parallel_) {
        const size_t i = next_++;
        const Job& job = jobs_[i];
        std::vector<char*> argv;
        for (const std::string& arg : job.argv) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        const char* log = job.logFile.empty() ? "/dev/null" : job.logFile.c_str();
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // File actions run in the order added, so stderr is duplicated from stdout after stdout
        // has become the log.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        // argv already ends in the null, so a size of 1 means an empty command, which is refused
        // here.
        const int error = argv.size() > 1 ? posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) : EINVAL;
        posix_spawn_file_actions_destroy(&actions);
        // A job that could not start counts as done at once and takes up no place, so the loop
        // goes on to the next.
        if (error != 0) {
            status_[i] = -1;
            ++done_;
        } else {
            pids_[i] = pid;
        }
    }
}

void WorkerPool::reap(pid_t pid, int waitStatus) {
    for (size_t i = 0; i < pids_.size(); ++i)
        if (pids_[i] == pid) {
            pids_[i] = 0;
            // An exit code of 3 is kept as 3; a death by signal gives -1.
            status_[i] = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
            ++done_;
        }
}

bool WorkerPool::poll() {
    startMore();
    for (size_t i = 0; i < pids_.size(); ++i) {
        if (pids_[i] <= 0) continue;
        int waitStatus = 0;
        const pid_t pid = ::waitpid(pids_[i], &waitStatus, WNOHANG);
        if (pid == pids_[i]) reap(pid, waitStatus);
    }
    // Fills the places just freed without waiting for the next poll.
    startMore();
    // Jobs never started because of a cancel don't raise done_, so a cancelled pool is over once
    // no child is left.
    return done_ == jobs_.size() || (cancelled_ && std::all_of(pids_.begin(), pids_.end(), [](pid_t p) { return p <= 0; }));
}

void WorkerPool::wait() {
    while (!poll()) {
        // Sleeps on the first running child instead of spinning; others that ended meanwhile are
        // collected by the next poll().
        for (size_t i = 0; i < pids_.size(); ++i) {
            if (pids_[i] <= 0) continue;
            int waitStatus = 0;
            if (::waitpid(pids_[i], &waitStatus, 0) == pids_[i]) reap(pids_[i], waitStatus);
            break;
        }
    }
}

void WorkerPool::cancel() {
    cancelled_ = true;
    // Every child is signalled before the first is waited for, so they wind down side by side.
    for (pid_t pid : pids_)
        if (pid > 0) ::kill(pid, SIGTERM);
    for (size_t i = 0; i < pids_.size(); ++i) {
        if (pids_[i] <= 0) continue;
        int waitStatus = 0;
        while (::waitpid(pids_[i], &waitStatus, 0) < 0 && errno == EINTR) {
        }
        pids_[i] = 0;
        status_[i] = -1;
    }
}
