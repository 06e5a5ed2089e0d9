/*
 * Checks that the SQLite-backed settings store keeps what was flushed and copes with files it
 * cannot use as they are. Each test works in its own temporary directory, set as the writable
 * path. UserDefault::reset drops the open store, so the next getInstance reads the file again; the
 * tests use this to act as a restarted game. Damaged files are moved aside, tables of another
 * shape are rebuilt, and a path that cannot be opened is left alone. The last test kills a writing
 * process to show that a flush is all or nothing.
 */
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/engine/PlatformTempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <iterator>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using eng::FileUtils;
using eng::UserDefault;

namespace {
class PlatformUserDefault : public ::testing::Test {
protected:
    // The writable path is set before the store is reset, so the store opened next finds its file
    // in this test's directory and not in the previous one's.
    void SetUp() override {
        FileUtils::resetForTests();
        FileUtils::getInstance()->setWritablePath(dir.path());
        UserDefault::reset();
    }
    void TearDown() override {
        UserDefault::reset();
        FileUtils::resetForTests();
    }
    UserDefault* store() { return UserDefault::getInstance(); }
    // Destroyed after TearDown has dropped the store, so the directory is removed once nothing
    // holds its database open.
    PlatformTempDir dir;
};
} // namespace

TEST_F(PlatformUserDefault, FlushedValuesSurviveReopeningAndUnflushedOnesDoNot) {
    // The quote and the semicolon would break a statement built by pasting the key into SQL text.
    const std::string oddKey = "it's'; DROP TABLE store; --";
    EXPECT_EQ(store()->getIntegerForKey("coins", 7), 7);
    EXPECT_TRUE(store()->getBoolForKey("sound", true));
    EXPECT_EQ(store()->getStringForKey("name", "none"), "none");

    store()->setIntegerForKey("coins", -120);
    store()->setBoolForKey("sound", false);
    // The explicit length keeps the zero byte inside the string; a store that treated it as a C
    // string would return just "a".
    store()->setStringForKey("name", std::string("a\0b", 3));
    store()->setStringForKey(oddKey, "kept");
    EXPECT_EQ(store()->getIntegerForKey("coins"), -120) << "reads see writes before the flush";
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("coins", 999); // never flushed

    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("coins"), -120);
    EXPECT_FALSE(store()->getBoolForKey("sound", true));
    EXPECT_EQ(store()->getStringForKey("name"), std::string("a\0b", 3));
    EXPECT_EQ(store()->getStringForKey(oddKey), "kept");
    // Values read loosely across types.
    EXPECT_EQ(store()->getStringForKey("coins"), "-120");
    store()->setStringForKey("level", "12");
    EXPECT_EQ(store()->getIntegerForKey("level"), 12);
    EXPECT_TRUE(store()->getBoolForKey("level"));
}

TEST_F(PlatformUserDefault, DamagedStoreIsSetAsideAndTheGameStartsEmpty) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a database", "coins=100\n"},
        {"scribbled after the header", std::string("SQLite format 3\0", 16) + std::string(5000, '\x7f')},
    };
    // Each set-aside keeps its own numbered copy: a second one never replaces the first.
    const std::string copies[] = {".damaged", ".damaged-2"};
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        // Drops the store of the previous round before its file is overwritten. The first
        // set-aside copy stays in the directory, which is why the second round looks for
        // .damaged-2.
        UserDefault::reset();
        std::string path = UserDefault::getFilePath();
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(c.bytes, path));

        eng::setLogEnabled(false);
        eng::resetLogCount();
        // First access after the reset, which opens the file: it must fall back to the default,
        // log one line and leave the original bytes in the copy.
        EXPECT_EQ(store()->getIntegerForKey("coins", 5), 5);
        eng::setLogEnabled(true);
        EXPECT_EQ(eng::logCount(), 1);
        EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path + copies[i]), c.bytes);
        EXPECT_TRUE(store()->canSave());

        store()->setIntegerForKey("coins", 30);
        ASSERT_TRUE(store()->flush());
        UserDefault::reset();
        EXPECT_EQ(store()->getIntegerForKey("coins"), 30);
    }
}

TEST_F(PlatformUserDefault, AStoreThatCannotBeOpenedIsLeftAloneAndSaysItCannotSave) {
    // Something in the store's place that SQLite cannot open, as a file of another owner is.
    const std::string path = UserDefault::getFilePath();
    // A directory at the store's path makes the open fail, and the file inside it shows later
    // whether anything was moved or replaced.
    ASSERT_TRUE(FileUtils::getInstance()->createDirectory(path));
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("the whole record", path + "/inside"));
    eng::setLogEnabled(false);
    EXPECT_EQ(store()->getIntegerForKey("coins", 5), 5);
    store()->setIntegerForKey("coins", 30);
    store()->flush();
    eng::setLogEnabled(true);
    EXPECT_FALSE(store()->canSave());
    EXPECT_NE(store()->saveProblem().find("cannot open the store"), std::string::npos) << store()->saveProblem();
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path + "/inside"), "the whole record");
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path + ".damaged")) << "nothing was set aside";
    EXPECT_TRUE(FileUtils::getInstance()->listFiles(dir.path()).empty()) << "nothing was saved beside it";
}

TEST_F(PlatformUserDefault, AStoreTableOfAnotherShapeIsReshapedKeepingItsValues) {
    // The expected coins tell how rows are carried over: for a key written twice the later row
    // wins, giving 9, and where the columns have other names nothing can be copied, so the default
    // of 1 is read.
    const struct {
        const char* what;
        const char* sql;
        int coins;
    } cases[] = {
        {"no primary key, a key written twice",
         "CREATE TABLE store (key TEXT, value); INSERT INTO store VALUES ('coins', 5), ('name', 'ann'), ('coins', 9)", 9},
        {"typed columns", "CREATE TABLE store (key INTEGER, value INTEGER NOT NULL); INSERT INTO store VALUES ('coins', 4)", 4},
        {"other columns", "CREATE TABLE store (a, b); INSERT INTO store VALUES ('coins', 3)", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefault::reset();
        const std::string path = UserDefault::getFilePath();
        // Each round starts without a file, so what remains after the loop comes from the last
        // case alone.
        FileUtils::getInstance()->removeFile(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the store opens the same file, so the two connections do not compete for
        // it.
        sqlite3_close(db);

        eng::setLogEnabled(false);
        EXPECT_EQ(store()->getIntegerForKey("coins", 1), c.coins);
        eng::setLogEnabled(true);
        store()->setIntegerForKey("hearts", 2);
        ASSERT_TRUE(store()->flush()) << "a reshaped store is written again";
        EXPECT_TRUE(store()->canSave());
        UserDefault::reset();
        EXPECT_EQ(store()->getIntegerForKey("hearts"), 2);
        EXPECT_EQ(store()->getIntegerForKey("coins", 1), c.coins);
    }
    // Rows that could not be copied are still in the file, beside the new table.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(UserDefault::getFilePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM store_reshaped", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // The single row of the "other columns" case, kept in store_reshaped because it had no key and
    // value columns to copy from.
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(PlatformUserDefault, ProcessKilledWhileWritingLeavesTheLastFlushedState) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    // A SQLite connection must not be carried across a fork.
    UserDefault::reset(); // the child must open its own connection
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // Two keys per flush: a torn transaction would show them disagreeing.
        for (int i = 1; i < 1'000'000; ++i) {
            UserDefault::getInstance()->setIntegerForKey("counter", i);
            // The text repeats the number behind a changing run of x: 3 gives xxx3, and 500 gives
            // just 500. The changing length varies the size of what is written.
            UserDefault::getInstance()->setStringForKey("mirror", std::string(i % 500, 'x') + std::to_string(i));
            // The child leaves through _exit, which skips destructors and the test runner's own
            // exit work; otherwise it could delete the directory the parent still needs. Codes 2
            // and 3 tell a failed flush from a failed report.
            if (!UserDefault::getInstance()->flush()) ::_exit(2);
            // Reported after the flush has succeeded, so a number in the pipe stands for a state
            // that must be found later.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // At least 40 flushes are awaited before the kill. The second loop then drains numbers the
    // child reported meanwhile; it ends because the parent closed its own write end, so the
    // child's death closes the pipe.
    int lastReported = 0, value = 0;
    while (lastReported < 40 && ::read(pipeFds[0], &value, sizeof value) == sizeof value) lastReported = value;
    ::kill(child, SIGKILL);
    while (::read(pipeFds[0], &value, sizeof value) == sizeof value) lastReported = value;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with status " << status;
    ASSERT_GE(lastReported, 40);

    int counter = store()->getIntegerForKey("counter", -1);
    // Everything reported as flushed is there; at most the flush in flight went further.
    EXPECT_GE(counter, lastReported);
    // The kill can land between a flush and its report: with 57 as the last number read, the store
    // may hold 57 or 58.
    EXPECT_LE(counter, lastReported + 1);
    EXPECT_EQ(store()->getStringForKey("mirror"), std::string(counter % 500, 'x') + std::to_string(counter));
}
