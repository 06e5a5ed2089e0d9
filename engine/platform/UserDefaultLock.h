#pragma once
// UserDefaultLock: one game per record. An exclusive OS lock (flock) on "<store>.lock" beside
// the store file, held for as long as the store is open; the OS drops it when the process dies,
// so a crash never leaves the record locked. The lock file itself is never removed: removing
// it would let two games lock two different files of one name.

#include <string>

namespace eng {

class UserDefaultLock {
public:
    enum class State {
        Held,        // this game holds the record
        InUse,       // another game holds it: do not write
        Unavailable, // no lock file can be made there (a read-only folder): nothing to guard
    };

    // Tries once, without waiting.
    explicit UserDefaultLock(const std::string& storePath);
    ~UserDefaultLock();
    UserDefaultLock(const UserDefaultLock&) = delete;
    UserDefaultLock& operator=(const UserDefaultLock&) = delete;

    State state() const { return state_; }
    static std::string lockPathFor(const std::string& storePath) { return storePath + ".lock"; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
};

} // namespace eng
