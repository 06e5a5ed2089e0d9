/*
 * Exercises file lookup, reading, writing and the writable folder against real files in a
 * temporary folder. FileUtils is one shared instance holding the search paths and the writable
 * path, so it is reset before and after each test. Tests set files up with absolute paths, which
 * need no search path, and then read them back by relative name.
 */
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/PlatformTempDir.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

using eng::FileUtils;

namespace {
class PlatformFileUtils : public ::testing::Test {
protected:
    void SetUp() override { FileUtils::resetForTests(); }
    void TearDown() override { FileUtils::resetForTests(); }
    FileUtils* files() { return FileUtils::getInstance(); }
    PlatformTempDir dir;
};
} // namespace

TEST_F(PlatformFileUtils, FirstSearchPathWithTheFileWinsAndFrontPathsOverride) {
    ASSERT_TRUE(files()->createDirectory(dir / "a/sub"));
    ASSERT_TRUE(files()->createDirectory(dir / "b/sub"));
    ASSERT_TRUE(files()->writeStringToFile("from a", dir / "a/sub/x.txt"));
    ASSERT_TRUE(files()->writeStringToFile("from b", dir / "b/sub/x.txt"));
    ASSERT_TRUE(files()->writeStringToFile("only b", dir / "b/y.txt"));

    // Both folders hold sub/x.txt, so the order decides; y.txt exists only in the second and shows
    // that the search goes on after a miss.
    files()->setSearchPaths({dir / "a", dir / "b"});
    EXPECT_EQ(files()->getStringFromFile("sub/x.txt"), "from a");
    EXPECT_EQ(files()->getStringFromFile("y.txt"), "only b");
    EXPECT_EQ(files()->fullPathForFilename("y.txt"), dir / "b/y.txt");

    files()->addSearchPath(dir / "b", /*front=*/true);
    EXPECT_EQ(files()->getStringFromFile("sub/x.txt"), "from b");
    EXPECT_EQ(files()->getSearchPaths().size(), 2u) << "re-adding a path moves it, not duplicates it";

    // Absolute names bypass the search paths.
    EXPECT_EQ(files()->getStringFromFile(dir / "a/sub/x.txt"), "from a");
}

TEST_F(PlatformFileUtils, RelativeFoldersAreResolvedOnceAgainstTheWorkingDirectory) {
    ASSERT_TRUE(files()->createDirectory(dir / "assets/paticles"));
    ASSERT_TRUE(files()->writeStringToFile("dot", dir / "assets/paticles/p.plist"));
    char before[4096];
    ASSERT_TRUE(::getcwd(before, sizeof before));
    // The folders are added from inside dir, and the old working directory is back before anything
    // is looked up. A path kept in relative form would now point to the wrong place.
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    files()->addSearchPath("assets", true);
    files()->setWritablePath("./data");
    ASSERT_EQ(::chdir(before), 0);

    // Stored folders are absolute, without the "./", and end in a slash, so that names can be
    // appended directly.
    EXPECT_EQ(files()->getSearchPaths().front(), dir / "assets/");
    EXPECT_EQ(files()->getWritablePath(), dir / "data/");
    // A full path found through the folder reads back as itself, wherever we are now.
    const std::string found = files()->fullPathForFilename("paticles/p.plist");
    EXPECT_EQ(found, dir / "assets/paticles/p.plist");
    EXPECT_EQ(files()->getStringFromFile(found), "dot");
}

TEST_F(PlatformFileUtils, MissingDirectoryAndOversizedFilesReadAsEmpty) {
    files()->setSearchPaths({dir.path()});
    ASSERT_TRUE(files()->createDirectory(dir / "folder"));
    int fd = ::open((dir / "huge.bin").c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0);
    // One byte over the limit is the smallest size that must be refused. As the file is sparse, it
    // takes next to no disk space.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(FileUtils::kMaxFileBytes) + 1), 0); // sparse
    ::close(fd);

    // Muting hides the lines but they are still counted, which the check below relies on.
    eng::setLogEnabled(false);
    eng::resetLogCount();
    for (const char* name : {"nothing.txt", "folder", "huge.bin", ""}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(files()->getDataFromFile(name).empty());
        EXPECT_TRUE(files()->getStringFromFile(name).empty());
    }
    eng::setLogEnabled(true);
    EXPECT_EQ(eng::logCount(), 2) << "only the oversized file is worth a line (read twice)";
    EXPECT_FALSE(files()->isFileExist("nothing.txt"));
    EXPECT_FALSE(files()->isFileExist("folder"));
    // The size limit concerns reading only; the file still exists.
    EXPECT_TRUE(files()->isFileExist("huge.bin"));
}

TEST_F(PlatformFileUtils, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
    std::string target = dir / "deep/er/save.dat";
    EXPECT_FALSE(files()->writeStringToFile("x", target)) << "the folder does not exist yet";
    ASSERT_TRUE(files()->createDirectory(dir / "deep/er"));
    // The long content comes first: if the 4 bytes below were written over it without replacing
    // the file, the old tail would show up in the comparison.
    ASSERT_TRUE(files()->writeStringToFile(std::string(10000, 'a'), target));
    std::vector<unsigned char> bytes = {0, 1, 2, 255};
    ASSERT_TRUE(files()->writeDataToFile(bytes, target));
    EXPECT_EQ(files()->getDataFromFile(target), bytes);
    // The folder must list nothing but the target, so any helper file used for writing has to be
    // gone by now.
    EXPECT_EQ(files()->listFiles(dir / "deep/er"), std::vector<std::string>{"save.dat"});
    EXPECT_TRUE(files()->removeFile(target));
    EXPECT_FALSE(files()->isFileExist(target));
}

TEST_F(PlatformFileUtils, WritablePathDefaultsToTheXdgDataDirAndCanBeSet) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before the variable is changed, as the pointer from getenv() may not survive that.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    // Asking for the path is enough to create the folder, as the next line checks.
    EXPECT_EQ(files()->getWritablePath(), dir / "xdg/bubble/");
    EXPECT_TRUE(files()->isDirectoryExist(dir / "xdg/bubble"));
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");

    // An explicit path replaces the default, gets its closing slash and is created as well.
    files()->setWritablePath(dir / "data");
    EXPECT_EQ(files()->getWritablePath(), dir / "data/");
    EXPECT_TRUE(files()->isDirectoryExist(dir / "data"));
}
