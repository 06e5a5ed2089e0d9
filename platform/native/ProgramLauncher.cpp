#include "platform/ProgramLauncher.h"

#include "engine/platform/MainThread.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

// The child is reaped in the background, so no zombie is left behind.
bool launchDetached(const std::vector<std::string>& argv, std::function<void()> whenItFails) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
    std::thread([pid, whenItFails = std::move(whenItFails)] {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0) && whenItFails)
            eng::MainThread::run(whenItFails);
    }).detach();
    return true;
}
