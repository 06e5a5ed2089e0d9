/*
 * Holds a folder by a non-blocking exclusive flock on a file inside it.
 */
#include "embed/RecordLock.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {
constexpr const char* kLockName = "record.lock";
}

RecordLock::~RecordLock() {
#if !defined(__EMSCRIPTEN__)
    if (fd_ >= 0) {
        flock(fd_, LOCK_UN);
        close(fd_);
    }
#endif
}

bool RecordLock::acquire(const std::string& folder) {
#if defined(__EMSCRIPTEN__)
    (void)folder;
    return true;
#else
    // Already held, so a repeat call succeeds without opening a second descriptor.
    if (fd_ >= 0) return true;
    std::string path = folder;
    if (!path.empty() && path.back() != '/') path += '/';
    path += kLockName;
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // LOCK_NB makes a folder in use fail at once instead of waiting for its holder.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return false;
    }
    fd_ = fd;
    return true;
#endif
}
