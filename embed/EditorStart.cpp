/*
 * Settles which folder of level sources the editor works on and builds the EditorApp around it.
 * makeApp fixes the folder first, because the starting level may be found by looking into it. A
 * folder named in the settings is used as it is, even when empty, while the default one is created
 * and filled from the assets. A folder that cannot serve leaves a status and a reason, and no app
 * is made.
 */
#include "embed/EditorStart.h"

#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelPack.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace editorstart {

namespace {

constexpr int kPageCheckGames = 10; // per persona: the games run between the editor's frames

// A missing folder sets the error code and gives an empty walk instead of throwing, so it counts
// as having no sources.
bool hasSources(const fs::path& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (levelpack::levelNumberOfFileName(entry.path().filename().string()) > 0) return true;
    return false;
}

// Fills an empty folder with the level sources that came with the assets.
bool fillFrom(const fs::path& shipped, const fs::path& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return error = "the level folder '" + dir.string() + "' cannot be made", false;
    // One source is enough to leave the folder alone, so a level deleted there is not copied back
    // at the next start.
    if (hasSources(dir)) return true;
    if (!hasSources(shipped))
        return error = "no level sources: '" + dir.string() + "' is empty and the assets have no levels/", false;
    for (const auto& entry : fs::directory_iterator(shipped, ec)) {
        if (levelpack::levelNumberOfFileName(entry.path().filename().string()) == 0) continue;
        fs::copy_file(entry.path(), dir / entry.path().filename(), fs::copy_options::skip_existing, ec);
        if (ec) return error = "cannot copy " + entry.path().string() + " into the level folder", false;
    }
    return true;
}

// start_level 0: the first number the folder has no source of, else level 1.
int firstFreeLevel(const fs::path& dir) {
    // With sources for 1, 2 and 4 this gives 3. When every number up to kMaxLevelIndex is taken,
    // the loop runs out.
    for (int number = 1; number <= LevelData::kMaxLevelIndex; ++number) {
        std::error_code ec;
        if (!fs::exists(dir / levelpack::sourceFileName(number), ec)) return number;
    }
    return 1;
}

} // namespace

std::string recordFolder(const std::string& writable) { return writable + "editor-record/"; }

std::unique_ptr<EditorApp> makeApp(const bubble_settings& settings, const std::string& writable, int& status,
                                   std::string& error) {
    const bool given = settings.levels_dir && *settings.levels_dir;
    const fs::path dir = given ? fs::path(settings.levels_dir) : fs::path(writable) / "levels";
    std::error_code ec;
    if (given && !fs::is_directory(dir, ec)) {
        status = BUBBLE_ERR_MISSING_ASSETS;
        error = "the level folder '" + dir.string() + "' is not a folder";
        return nullptr;
    }
    if (!given && !fillFrom(fs::path(settings.assets_dir) / "levels", dir, error)) {
        status = BUBBLE_ERR_MISSING_ASSETS;
        return nullptr;
    }
    EditorSession::Settings editor;
    // Made absolute so that a later change of the working directory does not move the folder.
    editor.levelsDir = fs::absolute(dir, ec).lexically_normal().string();
    editor.level = settings.start_level > 0 ? settings.start_level : firstFreeLevel(dir);
    editor.checkGames = kPageCheckGames;
    const bubble_host_callbacks* callbacks = settings.callbacks;
    if (callbacks && callbacks->offer_file) {
        // The entry and its user pointer are copied, so the lambda needs neither the settings nor
        // the table later. What user points at must last as long as the app can save.
        auto offer = callbacks->offer_file;
        void* user = callbacks->user;
        editor.offerSaved = [offer, user](const std::string& name, const std::string& text) {
            offer(user, name.c_str(), text.data(), static_cast<int>(text.size()));
        };
    }
    status = BUBBLE_OK;
    return std::make_unique<EditorApp>(editor);
}

} // namespace editorstart
