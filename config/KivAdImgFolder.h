#pragma once
// KivAdImgFolder: keeps the house-ad picture folder small — only the pictures the current
// document names, at most kMaxBytes together, and no half-written files of an interrupted run.

#include <string>
#include <vector>

class KivAdImgFolder {
public:
    static constexpr long long kMaxBytes = 16ll << 20;

    // At start: removes the temporary files ("*.tmp*") a write cut short left behind.
    static void removeLeftovers();
    // Removes every picture whose name is not in `names`.
    static void keepOnly(const std::vector<std::string>& names);
    // Whether a picture of `bytes` stored at `path` (in the folder) keeps the folder within
    // kMaxBytes; the picture it would replace does not count. Any thread.
    static bool hasRoomFor(const std::string& path, long long bytes);
};
