#pragma once
// What tells one version of an asset file from another: its resolved path, size and change
// time, or "" when it is not there. Caches that outlive a reset of their owner key by it.

#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <string>

namespace eng {

inline std::string fileStamp(const std::string& name) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return "";
    return path + '|' + std::to_string(st.st_size) + '|' + std::to_string(st.st_mtim.tv_sec) + '.' +
           std::to_string(st.st_mtim.tv_nsec);
}

} // namespace eng
