/*
 * Makes a uniquely named directory, in memory if possible, else in the temporary folder, and
 * deletes it with its contents on destruction.
 */
#include "embed/ThrowawayRecord.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {
std::string makeDirectoryIn(const std::filesystem::path& base) {
    std::string pattern = (base / "bubble-record-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so afterwards the pattern is the real name.
    return mkdtemp(pattern.data()) ? pattern + "/" : "";
}
} // namespace

ThrowawayRecord::ThrowawayRecord() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) path_ = makeDirectoryIn("/dev/shm");
    if (path_.empty()) {
        const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
        path_ = makeDirectoryIn(ec ? std::filesystem::path("/tmp") : temp);
    }
}

ThrowawayRecord::~ThrowawayRecord() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}
