#pragma once
// A path in the temporary folder that is this test process's own: suites of several builds or
// checkouts run at once on one machine and must not share (and delete) each other's files.

#include <filesystem>
#include <string>

#include <unistd.h>

inline std::filesystem::path testTempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
}
