#pragma once
// Faults of the record's store for tests, through its commit hook (no timed kill): a disk that
// refuses every commit, and a game that dies after its first `n` commits. Removed when the
// object goes.

#include "engine/platform/UserDefault.h"

class StoreFault {
public:
    // Commits that go through before the "crash"; -1: every commit fails from the start (a
    // full disk that may later have space again, see setFull()).
    explicit StoreFault(int commitsBeforeCrash = -1) : left_(commitsBeforeCrash) {
        eng::UserDefault::setCommitFaultForTests([this] {
            ++asked_;
            if (full_) return false;
            if (left_ < 0) return true;
            if (left_ == 0) return false; // the game has died: nothing more reaches the disk
            --left_;
            return true;
        });
        full_ = commitsBeforeCrash < 0;
    }
    ~StoreFault() { eng::UserDefault::setCommitFaultForTests(nullptr); }
    StoreFault(const StoreFault&) = delete;
    StoreFault& operator=(const StoreFault&) = delete;

    void setFull(bool full) { full_ = full; }
    // Commits asked for so far.
    int commits() const { return asked_; }

private:
    int left_;
    int asked_ = 0;
    bool full_ = false;
};
