#pragma once
// RecordLock: one game at a time on a writable folder, also across processes. An advisory lock
// on a file beside the record, held while the game lives; where the platform has no such
// locks (a browser's single page) it always succeeds.

#include <string>

class RecordLock {
public:
    RecordLock() = default;
    ~RecordLock();
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    // False when another holder has the folder's lock; true once held.
    bool acquire(const std::string& folder);

private:
    int fd_ = -1;
};
