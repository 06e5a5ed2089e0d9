/*
 * Keeps the advertisement picture folder tidy and within its size cap. Both clean-ups go through
 * one helper that lists the folder and deletes the names a test picks out.
 */
#include "config/KivAdImgFolder.h"

#include "config/KivConfigUtils.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>

namespace {
template <class Doomed>
void removeFilesWhere(Doomed doomed, const char* why) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string dir = KivConfigUtils::getAdImgDir();
    for (const std::string& name : files->listFiles(dir)) {
        if (!doomed(name)) continue;
        // Only a removal that succeeded is logged; a failed one does not stop the loop.
        if (files->removeFile(dir + name)) eng::log("house ad: removed %s (%s)", name.c_str(), why);
    }
}
} // namespace

void KivAdImgFolder::removeLeftovers() {
    removeFilesWhere([](const std::string& name) { return name.find(".tmp") != std::string::npos; },
                     "left over from an interrupted write");
}

void KivAdImgFolder::keepOnly(const std::vector<std::string>& names) {
    // An empty list of names removes every listed file.
    removeFilesWhere([&](const std::string& name) { return std::find(names.begin(), names.end(), name) == names.end(); },
                     "the document no longer names it");
}

bool KivAdImgFolder::hasRoomFor(const std::string& path, long long bytes) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const size_t slash = path.rfind('/');
    const std::string dir = path.substr(0, slash + 1), name = path.substr(slash + 1);
    long long total = bytes;
    for (const std::string& held : files->listFiles(dir))
        if (held != name) total += std::max(0ll, files->getFileSize(dir + held));
    return total <= kMaxBytes;
}
