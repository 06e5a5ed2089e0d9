/*
 * Runs the parts in forked children and waits until each one is accounted for. The main loop
 * alternates between filling the free slots and waiting for one child to end; a map from process
 * id to part index links a finished child to its slot in the returned vector. Games come back only
 * through the result files, never through memory, because a forked child works on its own copy.
 */
#include "app/BalanceRunner.h"

#include "app/Commands.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <map>

namespace {

// In the child: sends its output to the part's log and plays the part.
[[noreturn]] void playPart(const Options& common, const BalancePart& part) {
    const int log = ::open(part.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // If the log cannot be opened, the part is played anyway and writes to the parent's output.
    if (log >= 0) {
        ::dup2(log, STDOUT_FILENO);
        ::dup2(log, STDERR_FILENO);
        ::close(log);
    }
    // Starting from a copy keeps the shared settings, such as assets, language and time limit, and
    // replaces only what differs by part.
    Options sim = common;
    sim.command = "sim";
    sim.level = part.level;
    sim.persona = part.persona;
    sim.seed = part.firstSeed;
    sim.runs = part.games;
    sim.json = part.resultFile;
    const int status = runSimCommand(sim);
    // _exit skips the exit handlers and static destructors inherited from the parent, but it does
    // not flush stdio either, so that is done by hand first.
    std::fflush(nullptr);
    ::_exit(status);
}

int exitStatus(int waitStatus) { return WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1; }

} // namespace

std::vector<int> runBalanceParts(const Options& common, const std::vector<BalancePart>& parts, int jobs) {
    std::vector<int> status(parts.size(), -1);
    std::map<pid_t, size_t> running;
    const auto started = std::chrono::steady_clock::now();
    int totalGames = 0, gamesDone = 0;
    for (const BalancePart& part : parts) totalGames += part.games;
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    size_t next = 0, done = 0;
    while (done < parts.size()) {
        // Refills the free slots, so a long part holds up only its own slot.
        while (next < parts.size() && static_cast<int>(running.size()) < jobs) {
            // Buffered output would be written twice, once by each process.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            // playPart never returns, so the child cannot go on into this loop and fork children
            // itself.
            if (pid == 0) playPart(common, parts[next]);
            if (pid < 0) {
                std::fprintf(stderr, "bubble: could not start a process for level %d\n", parts[next].level);
                // A part that could not start counts as done, or the outer loop would never end.
                // Its status stays -1.
                ++done;
            } else {
                running[pid] = next;
            }
            ++next;
        }
        // When the remaining forks all failed there is no child to wait for, and the loop
        // condition ends the work.
        if (running.empty()) continue;
        int waitStatus = 0;
        const pid_t pid = ::waitpid(-1, &waitStatus, 0);
        if (pid < 0 && errno == ECHILD) {
            // Reaped elsewhere: nothing more will come back.
            done += running.size();
            running.clear();
            continue;
        }
        auto it = running.find(pid);
        // Covers an interrupted wait, where pid is -1, and a child that is not one of these parts;
        // the loop simply waits again.
        if (it == running.end()) continue;
        status[it->second] = exitStatus(waitStatus);
        gamesDone += parts[it->second].games;
        running.erase(it);
        ++done;
        // Into a log (not a terminal) only every tenth of the way.
        if (!terminal && done * 10 / parts.size() == (done - 1) * 10 / parts.size()) continue;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // On a terminal the carriage return rewrites the same line, and the trailing blanks cover
        // the end of a slightly longer one before it.
        std::fprintf(stderr, "%sbalance: %zu/%zu parts, %d/%d games, %d running, %.0f s%s", terminal ? "\r" : "",
                     done, parts.size(), gamesDone, totalGames, static_cast<int>(running.size()), seconds,
                     terminal ? "   " : "\n");
    }
    if (terminal) std::fputc('\n', stderr);
    return status;
}
