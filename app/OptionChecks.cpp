/*
 * Tests the parsed options against each other and against the file system before a command runs.
 * checkOptions refuses flags the command does not use, makes paths absolute, then tests folders,
 * output files and seed ranges, stopping at the first problem with its reason in `error`. The two
 * data folder checks are separate because only some commands need them, and the lock check expects
 * the folder the write check has made. finishOutput stands at the other end and judges standard
 * output after the command.
 */
#include "app/OptionChecks.h"

#include "engine/platform/UserDefault.h"
#include "engine/platform/UserDefaultLock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Empty stays empty, because an empty path means the option was not given. Otherwise
// "out/../a.png" started from /work becomes "/work/a.png"; the dots are resolved in the text
// alone, without looking at links.
std::string absolute(const std::string& path) {
    if (path.empty()) return path;
    std::error_code ignored;
    const fs::path made = fs::absolute(path, ignored);
    return made.empty() ? path : made.lexically_normal().string();
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string parentOf(const std::string& path) {
    // Trailing slashes must go first: the parent of "/a/b/" would otherwise come out as "/a/b",
    // the folder itself.
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::string parent = fs::path(trimmed).parent_path().string();
    return parent.empty() ? "/" : parent;
}

bool endsWithPng(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    // Lower case makes "A.PNG" pass too. The cast to unsigned char is needed because tolower is
    // undefined for negative values, which bytes beyond ASCII can be.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

// Opens (creating if need be) the file for writing without changing it; a file this made is
// removed again, the command writes it at its end.
bool canWriteFile(const std::string& path, std::string& why) {
    // Must be asked before the open, which creates a missing file and would make the answer always
    // yes.
    const bool existed = ::access(path.c_str(), F_OK) == 0;
    // There is no O_TRUNC, so an existing file keeps its contents if the command later fails.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return why = std::strerror(errno), false;
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    return true;
}

// The options each command uses; any other is refused rather than silently ignored.
const std::map<std::string, std::vector<std::string>>& optionsByCommand() {
    static const std::map<std::string, std::vector<std::string>> table{
        {"play", {"--level", "--demo", "--stats", "--seed", "--data-dir", "--assets", "--lang", "--ipad",
                  "--sandbox-store", "--config-url"}},
        {"shot", {"--scene", "--seconds", "--out", "--level", "--levels-dir", "--runs", "--data-dir", "--assets",
                  "--lang", "--ipad", "--sandbox-store", "--config-url"}},
        {"sim", {"--level", "--seed", "--runs", "--persona", "--seconds", "--json", "--data-dir", "--assets", "--lang",
                 "--ipad"}},
        {"levels", {"--assets"}},
        {"balance", {"--levels", "--runs", "--seeds", "--holdout", "--jobs", "--out", "--seconds", "--assets", "--lang",
                     "--ipad"}},
        {"edit", {"--level", "--levels-dir", "--runs", "--jobs", "--data-dir", "--assets", "--lang", "--ipad"}},
    };
    return table;
}

// Why `command` takes none of `given`'s flags that it does not use, or "".
std::string unusedOption(const std::string& command, const std::vector<std::string>& given) {
    const auto entry = optionsByCommand().find(command);
    if (entry == optionsByCommand().end()) return ""; // an unknown command is reported as such
    const std::vector<std::string>& takes = entry->second;
    // Flags are tried in the order typed, and the first one the command does not take is named
    // together with the full list of those it does.
    for (const std::string& flag : given) {
        if (std::find(takes.begin(), takes.end(), flag) != takes.end()) continue;
        std::string list;
        for (const std::string& t : takes) list += (list.empty() ? "" : " ") + t;
        return command + " does not use " + flag + " (it takes " + list + ")";
    }
    return "";
}

// An output folder may be made, but only inside a folder that exists: a typo must not make a
// whole tree somewhere else.
bool checkOutputFolder(const std::string& flag, const std::string& dir, std::string& error) {
    // With only /data present, "/data/new" passes and "/data/new/deep" is refused.
    if (!isDirectory(parentOf(dir)))
        return error = flag + " " + dir + ": its parent folder " + parentOf(dir) + " does not exist", false;
    struct stat st;
    // A failing stat is no error here: a folder that does not exist yet may still be made.
    if (::stat(dir.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return error = flag + " " + dir + " is not a folder", false;
    return true;
}

} // namespace

// Changes `options` as well as checking it: the paths are absolute from here on, so later steps
// and messages do not depend on the working directory.
bool checkOptions(Options& options, std::string& error) {
    if (std::string unused = unusedOption(options.command, options.given); !unused.empty())
        return error = unused, false;
    options.assetsDir = absolute(options.assetsDir);
    options.levelsDir = absolute(options.levelsDir);
    options.dataDir = absolute(options.dataDir);
    options.json = absolute(options.json);
    if (options.command == "shot" || options.command == "balance") options.out = absolute(options.out);
    if (options.command == "balance" && !options.out.empty() && !checkOutputFolder("--out", options.out, error))
        return false;

    if (!options.assetsDir.empty() && !isDirectory(options.assetsDir))
        return error = "--assets " + options.assetsDir + ": no such folder", false;
    // A typo must not start a new record somewhere else.
    if (!options.dataDir.empty() && !checkOutputFolder("--data-dir", options.dataDir, error)) return false;
    if (options.command == "shot" && !options.out.empty()) {
        if (!endsWithPng(options.out))
            return error = "--out takes a .png file (a screenshot is PNG), not '" + options.out + "'", false;
        std::string why;
        if (!canWriteFile(options.out, why)) return error = "--out " + options.out + " cannot be written: " + why, false;
    }
    // A seed range counts as given when its end is not below its start, and parseSeedRange stores
    // no other kind.
    if (options.seedsTo >= options.seedsFrom && options.runs > 0)
        return error = "--runs and --seeds both choose the seeds: give one of them", false;
    // Without --seeds the tuning seeds run from 1 to the number of runs. With --runs 20, a holdout
    // of 15-30 is refused, since 15 <= 20 and 30 >= 1, while 21-40 passes.
    if (options.holdoutTo >= options.holdoutFrom) {
        const bool seedsGiven = options.seedsTo >= options.seedsFrom;
        const unsigned first = seedsGiven ? options.seedsFrom : 1;
        const unsigned last = seedsGiven ? options.seedsTo : static_cast<unsigned>(options.runs > 0 ? options.runs : kDefaultBalanceRuns);
        // Seeds tuned on would make the held-out figures say nothing new.
        if (options.holdoutFrom <= last && options.holdoutTo >= first)
            return error = "--holdout " + std::to_string(options.holdoutFrom) + "-" + std::to_string(options.holdoutTo) +
                           " overlaps the tuning seeds " + std::to_string(first) + "-" + std::to_string(last),
                   false;
    }
    if (!options.json.empty()) {
        std::string why;
        if (!canWriteFile(options.json, why))
            return error = "--json " + options.json + " cannot be written: " + why, false;
    }
    return true;
}

bool checkDataDirWritable(const std::string& dir, std::string& error) {
    std::error_code failed;
    // A folder that already exists is not an error for this call; missing ones are made.
    fs::create_directories(dir, failed);
    if (failed || !isDirectory(dir))
        return error = "the data folder " + dir + " cannot be made" + (failed ? ": " + failed.message() : ""), false;
    const std::string probe = (fs::path(dir) / ".bubble-write-check").string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Opening alone does not prove that data can be stored, so two bytes are really written.
    bool ok = fd >= 0 && ::write(fd, "ok", 2) == 2;
    // Saved at once, because the close and unlink that follow may overwrite errno before the
    // message is built.
    const int saved = errno;
    if (fd >= 0) ::close(fd);
    ::unlink(probe.c_str());
    if (!ok) return error = "the data folder " + dir + " cannot be written: " + std::strerror(saved), false;
    return true;
}

bool checkRecordFree(const std::string& dir, std::string& error) {
    const std::string store = (fs::path(dir) / eng::UserDefault::kFileName).string();
    // Only InUse stops the command; any other state lets it go on. The lock object is a temporary
    // that lives no longer than this statement.
    if (eng::UserDefaultLock(store).state() != eng::UserDefaultLock::State::InUse) return true;
    return error = "the record in " + dir + " is in use by another game; close that game first", false;
}

// The flush brings out errors still waiting in the buffer, and ferror remembers a write that
// failed earlier. A status that already reports failure is kept, so only 0 is changed to 1.
int finishOutput(int status) {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    std::fprintf(stderr, "bubble: the output could not be written: %s\n", std::strerror(errno));
    return status == 0 ? 1 : status;
}
