/*
 * Makes a folder of symbolic links named for this process, points the file search at it, and on
 * destruction resets the search and deletes the links.
 */
#include "tests/support/FewerLevels.h"

#include "engine/platform/FileUtils.h"
#include "tests/support/TestTempPath.h"

namespace fs = std::filesystem;

FewerLevels::FewerLevels(const std::string& name, int levels) : folder_(testTempPath(name)) {
    const fs::path built(BUBBLE_RESOURCES_DIR);
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "maps");
    // The maps folder must not be linked whole, or every level would be visible again; it is
    // filled file by file below.
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
        if (entry.path().filename() != "maps") fs::create_symlink(entry.path(), folder_ / entry.path().filename());
    fs::create_symlink(built / "maps" / "map_file.kiv", folder_ / "maps" / "map_file.kiv");
    for (int n = 1; n <= levels; ++n) {
        const std::string file = "map_" + std::to_string(n) + ".kiv";
        fs::create_symlink(built / "maps" / file, folder_ / "maps" / file);
    }
    search();
}

FewerLevels::~FewerLevels() {
    eng::FileUtils::resetForTests();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void FewerLevels::search() const { eng::FileUtils::getInstance()->setSearchPaths({folder_.string()}); }
