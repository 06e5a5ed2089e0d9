#include "tools/fuzz/FuzzSupport.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fuzz {

namespace {
struct Scratch {
    std::string path;
    Scratch() {
        // In memory where there is a tmpfs: the store syncs every flush, and that is slow on disk.
        std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/bubble-fuzz-XXXXXX"
                                                                          : "/tmp/bubble-fuzz-XXXXXX";
        path = std::string(::mkdtemp(pattern.data()) ? pattern : "/tmp") + "/";
        eng::setLogEnabled(false);
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->addSearchPath(path, true);
        files->setWritablePath(path);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};
} // namespace

const std::string& scratch() {
    static Scratch instance;
    return instance.path;
}

void put(const std::string& name, const std::string& bytes) {
    const std::string path = scratch() + name;
    const size_t slash = path.rfind('/');
    eng::FileUtils::getInstance()->createDirectory(path.substr(0, slash));
    // Plainly, without the store's fsync: the loaders read it back at once.
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

std::string complemented(std::string bytes) {
    for (char& b : bytes) b = static_cast<char>(~static_cast<unsigned char>(b));
    return bytes;
}

} // namespace fuzz
