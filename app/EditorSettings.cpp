#include "app/EditorSettings.h"

#include <algorithm>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

bool editorSettings(const Options& options, EditorSession::Settings& out, std::string& problem) {
    out.levelsDir = options.levelsDir.empty() ? std::string(BUBBLE_SOURCE_DIR) + "/resources/levels" : options.levelsDir;
    std::error_code ec;
    if (!fs::is_directory(out.levelsDir, ec))
        return problem = "the level sources folder '" + out.levelsDir + "' does not exist (give --levels-dir D)", false;
    out.levelsDir = fs::absolute(out.levelsDir, ec).lexically_normal().string();
    out.level = options.level > 0 ? options.level : 1;
    // The workers run `bubble sim`: this program when it is `bubble`, else (a test program
    // calling the command) the `bubble` of this build, never a program that would not know `sim`.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    out.program = !ec && self.filename() == "bubble" ? self.string() : std::string(BUBBLE_BUILD_DIR) + "/bubble";
    if (options.runs > 0) out.checkGames = options.runs;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    out.checkJobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::min(cores, 8u));
    return true;
}
