#pragma once
// ThrowawayRecord: a fresh, empty data directory for a headless command or a demo, removed when
// it goes. It lies in memory (/dev/shm) where the machine has that, so the record's syncs cost
// nothing.

#include <string>

class ThrowawayRecord {
public:
    ThrowawayRecord();
    ~ThrowawayRecord();
    ThrowawayRecord(const ThrowawayRecord&) = delete;
    ThrowawayRecord& operator=(const ThrowawayRecord&) = delete;

    // Ends in '/'; empty when no directory could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
