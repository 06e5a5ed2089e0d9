/*
 * Encodes a signal by writing it as a WAV file beside the target, running the encoder on that as a
 * child process and renaming the result into place. Both intermediate names derive from `path`, so
 * two encodes of one path must not run at once.
 */
#include "tools/soundgen/Mp3Encoder.h"

#include "tools/soundgen/WavWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace soundgen {

bool encodeMp3(const std::string& lame, const Signal& signal, const std::string& path, std::string& error) {
    const std::string source = path + ".source.wav";
    const std::string temp = path + ".part";
    if (!writeFileAtomically(source, encodeWav(signal), error)) return false;

    std::vector<std::string> args{lame, "--quiet", "--nohist", "-m", "m", "-b", "48", source, temp};
    // These pointers lead into the strings of `args`, which must stay unchanged until the spawn;
    // the list has to end in a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // posix_spawn returns its error number, so the message below uses `spawned` and not errno.
    const int spawned = posix_spawn(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ);
    int status = 0;
    const bool finished = spawned == 0 && waitpid(pid, &status, 0) == pid;
    std::remove(source.c_str());
    if (spawned != 0) {
        error = "cannot run " + lame + ": " + std::strerror(spawned);
        return false;
    }
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = lame + " failed to encode " + path;
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace soundgen
