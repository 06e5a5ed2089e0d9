#pragma once
// A fresh directory under /tmp for one test, removed with everything in it afterwards.

#include <cstdlib>
#include <filesystem>
#include <string>

class PlatformTempDir {
public:
    PlatformTempDir() {
        char pattern[] = "/tmp/bubble-platform-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        path_ = std::string(made ? made : "/tmp") + "/";
    }
    ~PlatformTempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PlatformTempDir(const PlatformTempDir&) = delete;
    PlatformTempDir& operator=(const PlatformTempDir&) = delete;

    // Ends with '/'.
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};
