/*
 * Finds files by name, reads them whole and replaces them without exposing half-written contents.
 * Lookups and reads resolve a name through fullPathForFilename, which tries the search folders in
 * order, so a change to that list affects the next lookup at once. The two content readers share
 * readWhole, and the two writers share writeBytes, which works through a temporary file and a
 * rename. Writes, directory calls and removals take their path as given and never consult the
 * search folders.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <climits>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {
std::unique_ptr<FileUtils> g_instance;
// Together with the process id this keeps temporary names distinct: the first write to /d/a by
// process 42 uses /d/a.tmp42_1, the next one ends in _2.
std::atomic<unsigned> g_tempCounter{0};

// An empty folder stays empty rather than becoming "/", which would move names joined to it to the
// root.
std::string withSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// Folders are kept absolute, resolved once against the working directory of the moment: a
// relative one would otherwise turn every full path found through it into a relative name
// that the next lookup searches for again (inside each search path).
std::string absoluteFolder(const std::string& dir) {
    // With /home/u as working directory, "." gives /home/u/, and both "res" and "./res" give
    // /home/u/res/. An empty folder stays empty.
    if (dir.empty() || isAbsolute(dir)) return withSlash(dir);
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return withSlash(dir);
    std::string base = withSlash(cwd);
    return withSlash(dir == "." ? base : base + (dir.rfind("./", 0) == 0 ? dir.substr(2) : dir));
}

// stat follows links, so a link to a regular file counts, while directories, devices and dangling
// links do not.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Relative values in either variable are skipped, since the result would then depend on the
// working directory.
std::string defaultWritablePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && isAbsolute(xdg)) return withSlash(xdg) + "bubble/";
    const char* home = std::getenv("HOME");
    if (home && isAbsolute(home)) return withSlash(home) + ".local/share/bubble/";
    return "/tmp/bubble/";
}

// "/a/b.txt" gives "/a", "/b.txt" gives "/", and a bare "b.txt" gives ".", so the result can
// always be opened as a directory.
std::string parentDirectory(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop advances by what was accepted and repeats a
// call that a signal interrupted.
bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
} // namespace

FileUtils* FileUtils::getInstance() {
    if (!g_instance) g_instance.reset(new FileUtils());
    return g_instance.get();
}

// Deletes the current instance, so pointers from an earlier getInstance() must not be used
// afterwards.
void FileUtils::resetForTests() { g_instance.reset(new FileUtils()); }

FileUtils::FileUtils() : searchPaths_{withSlash(BUBBLE_RESOURCES_DIR)} {}

void FileUtils::setSearchPaths(const std::vector<std::string>& dirs) {
    searchPaths_.clear();
    for (const auto& dir : dirs) searchPaths_.push_back(absoluteFolder(dir));
}

void FileUtils::addSearchPath(const std::string& dir, bool front) {
    std::string d = absoluteFolder(dir);
    // Adding a known folder moves it instead of listing it twice. The comparison works because
    // stored folders end in a slash, so "/a" and "/a/" are the same entry.
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), d), searchPaths_.end());
    if (front)
        searchPaths_.insert(searchPaths_.begin(), d);
    else
        searchPaths_.push_back(d);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    if (isAbsolute(name)) return isRegularFile(name) ? name : "";
    for (const auto& dir : searchPaths_) {
        // Plain joining is enough, as the stored folder already ends in its slash.
        std::string path = dir + name;
        if (isRegularFile(path)) return path;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

long long FileUtils::getFileSize(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    struct stat st;
    // The file can disappear between the lookup and this stat, so the result is checked again.
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

// On false, out is empty. The public readers ignore the result, so to their callers a failed read
// looks like an empty file.
bool FileUtils::readWhole(const std::string& name, std::string& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) return false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    // Asks the open descriptor, not the path, so the type and size belong to the very file being
    // read even if the path is replaced meanwhile.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // The limit is 64 x 1048576 = 67108864 bytes, and a file of exactly that size is still read.
    if (ok && static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
        log("file %s is too large (%lld bytes), not read", path.c_str(), static_cast<long long>(st.st_size));
        ok = false;
    }
    if (ok) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        // The size is an upper bound: a file that shrinks while read just ends early.
        while (done < out.size()) {
            ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) { ok = false; break; }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        // A read error discards the partial bytes. If 100 bytes were expected and the file ended
        // after 60, the 60 are kept.
        out.resize(ok ? done : 0);
    }
    ::close(fd);
    return ok;
}

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& name) const {
    std::string bytes;
    readWhole(name, bytes);
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string text;
    readWhole(name, text);
    return text;
}

std::string FileUtils::getWritablePath() const {
    std::string dir = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    // A failure is only logged and the path is still returned, so the caller notices it when its
    // own write fails.
    if (!createDirectory(dir)) log("cannot create the writable directory %s", dir.c_str());
    return dir;
}

// An empty dir stays empty here, which brings back the default directory.
void FileUtils::setWritablePath(const std::string& dir) { writablePath_ = absoluteFolder(dir); }

// Creates each prefix in turn: "/a/b" makes "/a", then "/a/b". Searching from pos + 1 steps over
// the leading slash.
bool FileUtils::createDirectory(const std::string& path) const {
    if (path.empty()) return false;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || partial == "/") continue;
        // EEXIST also covers a plain file of that name, which is why the final directory check
        // decides the result.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return isDirectoryExist(path);
}

namespace {
// Where the bytes for `path` really go: the file a link names (made absolute), else the path.
std::string writeTarget(const std::string& path) {
    char resolved[PATH_MAX];
    struct stat st;
    // lstat looks at the link itself; stat would follow it and never report a link.
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && ::realpath(path.c_str(), resolved)) return resolved;
    return path;
}

bool fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

std::string errnoText() { return std::strerror(errno); }

// A device or a pipe cannot be replaced by a rename; it is written as it is.
bool writeInPlace(const void* data, size_t size, const std::string& path, std::string* why) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return fail(why, errnoText());
    bool ok = writeAll(fd, data, size);
    // The reason is taken before close, which may change errno.
    std::string reason = ok ? "" : errnoText();
    if (::close(fd) != 0 && ok) ok = false, reason = errnoText();
    return ok || fail(why, reason);
}
} // namespace

bool FileUtils::writeBytes(const void* data, size_t size, const std::string& given, std::string* why,
                           Links links) const {
    const std::string path = links == Links::Follow ? writeTarget(given) : given;
    struct stat st;
    // Directories are left out here, so they go on to the rename, which refuses to put a file over
    // a directory.
    if (links == Links::Follow && ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode))
        return writeInPlace(data, size, path, why);
    // Written beside the target, then renamed over it: rename is atomic within a directory.
    std::string temp = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++g_tempCounter);
    // O_EXCL refuses a name that already exists. Returning at once on failure matters too: the
    // cleanup below would delete a file this call did not create.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return fail(why, errnoText());
    // The contents must reach the disk before the rename, or a crash could leave the new name on
    // incomplete data.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    std::string reason = ok ? "" : errnoText();
    // close can report a late write error; an earlier reason is kept because it is the cause.
    if (::close(fd) != 0 && ok) ok = false, reason = errnoText();
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false, reason = errnoText();
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(why, reason);
    }
    // Makes the rename itself durable.
    int dirFd = ::open(parentDirectory(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failing to open or sync the directory does not fail the write, as the new contents are
    // already in place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& path, std::string* why) const {
    return writeBytes(data.data(), data.size(), path, why, Links::Replace);
}

bool FileUtils::writeDataToFile(const std::vector<unsigned char>& data, const std::string& path, std::string* why,
                                Links links) const {
    return writeBytes(data.data(), data.size(), path, why, links);
}

bool FileUtils::removeFile(const std::string& path) const { return ::unlink(path.c_str()) == 0; }

std::vector<std::string> FileUtils::listFiles(const std::string& dir) const {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    std::string base = withSlash(dir);
    while (dirent* entry = ::readdir(d)) {
        std::string name = entry->d_name;
        if (name != "." && name != ".." && isRegularFile(base + name)) names.push_back(name);
    }
    ::closedir(d);
    // readdir gives no fixed order. Sorting is by bytes, so "10" comes before "9".
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace eng
