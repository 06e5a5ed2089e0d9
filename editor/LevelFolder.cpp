/*
 * Moves levels between the editor and a folder of source files, and turns that folder into the
 * stored form the game reads. load() and save() handle one source each; writeStoredCopy() combines
 * all sources on disk with the edited level without changing them. Each reports failure as false
 * with a reason in `problem`.
 */
#include "editor/LevelFolder.h"

#include "editor/LevelChecks.h"
#include "gameplay/level/LevelPack.h"
#include "gameplay/level/LevelSourceFormat.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

std::string LevelFolder::pathOf(int number) const { return (fs::path(dir_) / levelpack::sourceFileName(number)).string(); }

bool LevelFolder::load(int number, EditedLevel& out, std::string& problem) const {
    const std::string path = pathOf(number);
    std::ifstream in(path, std::ios::binary);
    if (!in) return problem = path + " does not exist or cannot be read", false;
    std::stringstream text;
    text << in.rdbuf();
    // Parsed into a local level, so `out` keeps its old content when the source is refused.
    EditedLevel level;
    level.number = number;
    std::string reason;
    if (!parseLevelSource(text.str(), level.source, reason)) return problem = path + ": " + reason, false;
    // The theme is read from the text separately, because parsing fills only the LevelSource.
    level.theme = levelThemeLine(text.str());
    out = level;
    return true;
}

bool LevelFolder::save(const EditedLevel& level, std::string& problem) const {
    const std::vector<LevelProblem> problems = checkLevel(level);
    // All refusals come before the file is replaced, so a refused level leaves the previous source
    // as it was. Only the first problem is reported.
    if (!problems.empty()) return problem = "not saved: " + problems.front().message, false;
    // The error_code overload reports a missing or unreadable folder as false instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(dir_, ec)) return problem = "not saved: " + dir_ + " is not a folder", false;
    const std::string text = formatLevelSource(level.source, level.theme);
    // What is written must read back as the same level, or the build would refuse it later.
    LevelSource reread;
    std::string reason;
    if (!parseLevelSource(text, reread, reason)) return problem = "not saved: " + reason, false;
    if (!levelpack::replaceFile(pathOf(level.number), text, reason)) return problem = "not saved: " + reason, false;
    return true;
}

bool LevelFolder::writeStoredCopy(const EditedLevel& level, const std::string& assetsDir, std::string& problem) const {
    std::map<int, LevelSource> byNumber;
    if (!levelpack::readSourceFolder(dir_, byNumber, problem)) return false;
    // The edited level takes the place of its number's source in memory only. It does not pass
    // checkLevel() here, so a level that save() refuses can still be tried out.
    byNumber[level.number] = level.source;
    std::vector<LevelSource> levels;
    if (!levelpack::inOrder(byNumber, levels, problem)) return false;
    return levelpack::writeStoredLevels(levels, (fs::path(assetsDir) / "maps").string(), problem);
}
