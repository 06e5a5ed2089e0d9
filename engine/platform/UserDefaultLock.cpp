#include "engine/platform/UserDefaultLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

UserDefaultLock::UserDefaultLock(const std::string& storePath) {
    // Close-on-exec: a program this game starts must not keep the record locked after it.
    fd_ = ::open(lockPathFor(storePath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return;
    int rc;
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    state_ = errno == EWOULDBLOCK ? State::InUse : State::Unavailable;
    ::close(fd_);
    fd_ = -1;
}

// Only closed, never unlocked by hand: a child forked from this game shares the lock, and its
// closing must not release it for the parent.
UserDefaultLock::~UserDefaultLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace eng
