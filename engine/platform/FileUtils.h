#pragma once
// FileUtils: read-only assets found through ordered search paths (first hit wins), and the
// writable directory where the game keeps its store and downloads. Reading never fails
// loudly: a missing or oversized file reads as empty and callers choose the default.

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    // Files larger than this are refused (with a log line) so no asset can exhaust memory.
    static constexpr size_t kMaxFileBytes = 64u << 20;

    static FileUtils* getInstance();
    // Default search paths (the built resources) and the default writable directory.
    static void resetForTests();

    // Directories searched for relative names, in order. Each is stored ending in '/'.
    void setSearchPaths(const std::vector<std::string>& dirs);
    // Adds one directory at the end, or in front when `front` (a fixture that overrides).
    void addSearchPath(const std::string& dir, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // Path of the first search-path hit; absolute names as they are; "" when nothing exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    bool isDirectoryExist(const std::string& path) const;

    // Contents of an asset or absolute file; empty when missing, unreadable or too large.
    std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;
    // Size in bytes of the file a name finds, or -1 when there is none; lets a caller tell
    // "too large" from "missing".
    long long getFileSize(const std::string& name) const;

    // XDG data directory + "bubble/" unless set (--data-dir); always ends in '/'.
    // Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(const std::string& dir);

    // mkdir -p; true when the directory exists afterwards.
    bool createDirectory(const std::string& path) const;
    // What a write does with a symbolic link at the target: the game's own files replace it;
    // a file the user named (a screenshot's --out) is written where the link points, and a
    // device or pipe there is written straight into, as a shell redirection would.
    enum class Links { Replace, Follow };
    // Atomic: the file has either its old or its whole new contents, even after a crash. The
    // bytes go to a file beside the target, every write, the sync and the close are checked,
    // then it is renamed over the target. On failure `why` (when given) gets the reason, and
    // no partial file is left behind.
    bool writeStringToFile(const std::string& data, const std::string& path, std::string* why = nullptr) const;
    bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& path, std::string* why = nullptr,
                         Links links = Links::Replace) const;
    bool removeFile(const std::string& path) const;
    // Names (not paths) of the regular files in a directory, sorted; empty when none.
    std::vector<std::string> listFiles(const std::string& dir) const;

private:
    FileUtils();
    bool writeBytes(const void* data, size_t size, const std::string& path, std::string* why, Links links) const;
    bool readWhole(const std::string& name, std::string& out) const;

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

} // namespace eng
