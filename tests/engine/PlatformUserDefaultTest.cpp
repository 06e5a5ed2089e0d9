/*
 * Checks, against a real SQLite file in a temporary directory, what the key-value store keeps and
 * what it refuses: values across reopening, damaged or oddly shaped files, a killed writer, a
 * second process, grouped commits and failed ones. The tests share the one UserDefault instance;
 * reset() drops it, so the next store() call opens the file again and sees only what was flushed.
 * Where the file matters rather than the instance's memory, it is read through a separate SQLite
 * connection or FileUtils. The two tests that fork reset first, so that parent and child do not
 * share a connection. Logging is off only around steps expected to complain.
 */
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/UserDefaultLock.h"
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
// Gives the store a directory of its own, so that no value or lock passes from one test to the
// next.
class PlatformUserDefault : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::resetForTests();
        FileUtils::getInstance()->setWritablePath(dir.path());
        // Drops an instance left from before, so the first store() of the test opens the file
        // under the path just set.
        UserDefault::reset();
    }
    void TearDown() override {
        // The store is closed while its directory still exists: dir is a member and removes the
        // directory only when the fixture is destroyed, after TearDown.
        UserDefault::reset();
        FileUtils::resetForTests();
    }
    // Asks for the instance at each call rather than keeping the pointer, so that after a reset()
    // the tests reach the reopened store.
    UserDefault* store() { return UserDefault::getInstance(); }
    PlatformTempDir dir;
};
} // namespace

TEST_F(PlatformUserDefault, FlushedValuesSurviveReopeningAndUnflushedOnesDoNot) {
    // Pasted into a statement, this quote and the SQL after it would change the statement; bound
    // as a value it is a key like another.
    const std::string oddKey = "it's'; DROP TABLE store; --";
    EXPECT_EQ(store()->getIntegerForKey("coins", 7), 7);
    EXPECT_TRUE(store()->getBoolForKey("sound", true));
    EXPECT_EQ(store()->getStringForKey("name", "none"), "none");

    store()->setIntegerForKey("coins", -120);
    store()->setBoolForKey("sound", false);
    // The explicit length of 3 keeps the zero byte and the b; built from the literal alone, the
    // string would end after the a.
    store()->setStringForKey("name", std::string("a\0b", 3));
    store()->setStringForKey(oddKey, "kept");
    EXPECT_EQ(store()->getIntegerForKey("coins"), -120) << "reads see writes before the flush";
    ASSERT_TRUE(store()->flush());
    store()->setIntegerForKey("coins", 999); // never flushed

    // The 999 lives only in memory and goes with the instance, so the next read finds the flushed
    // -120.
    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("coins"), -120);
    // The default is true here, so false can only have come from the file.
    EXPECT_FALSE(store()->getBoolForKey("sound", true));
    EXPECT_EQ(store()->getStringForKey("name"), std::string("a\0b", 3));
    EXPECT_EQ(store()->getStringForKey(oddKey), "kept");
    // Values read loosely across types.
    EXPECT_EQ(store()->getStringForKey("coins"), "-120");
    // The other direction: text that spells a number reads as that number, and as true.
    store()->setStringForKey("level", "12");
    EXPECT_EQ(store()->getIntegerForKey("level"), 12);
    EXPECT_TRUE(store()->getBoolForKey("level"));
}

TEST_F(PlatformUserDefault, DamagedStoreIsSetAsideAndTheGameStartsEmpty) {
    // The first file has no SQLite header at all. The second starts with the correct 16 bytes (15
    // characters and a zero byte, hence the explicit length) and goes on with 5000 bytes of 0x7f,
    // so looking at the header alone would not reveal the damage.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"not a database", "coins=100\n"},
        {"scribbled after the header", std::string("SQLite format 3\0", 16) + std::string(5000, '\x7f')},
    };
    // Each set-aside keeps its own numbered copy: a second one never replaces the first.
    const std::string copies[] = {".damaged", ".damaged-2"};
    // Both cases run in the same directory: the second finds .damaged already taken by the first,
    // and its copy must go to .damaged-2.
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        // Closes the store of the previous pass before its file is overwritten.
        UserDefault::reset();
        std::string path = UserDefault::getFilePath();
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(c.bytes, path));

        eng::setLogEnabled(false);
        // Messages are counted even while logging is off, which is how the single complaint can be
        // checked below.
        eng::resetLogCount();
        // This read opens the store, which finds the damage, sets the file aside and answers with
        // the default.
        EXPECT_EQ(store()->getIntegerForKey("coins", 5), 5);
        eng::setLogEnabled(true);
        EXPECT_EQ(eng::logCount(), 1);
        EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path + copies[i]), c.bytes);
        EXPECT_TRUE(store()->canSave());

        // The empty store put in the damaged one's place must be a working one: a value written
        // now survives reopening.
        store()->setIntegerForKey("coins", 30);
        ASSERT_TRUE(store()->flush());
        UserDefault::reset();
        EXPECT_EQ(store()->getIntegerForKey("coins"), 30);
    }
}

TEST_F(PlatformUserDefault, AStoreThatCannotBeOpenedIsLeftAloneAndSaysItCannotSave) {
    // Something in the store's place that SQLite cannot open, as a file of another owner is.
    const std::string path = UserDefault::getFilePath();
    // A directory stands where the file should be. The file inside it shows afterwards that
    // nothing was moved, emptied or replaced.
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
    const std::vector<std::string> beside = FileUtils::getInstance()->listFiles(dir.path());
    EXPECT_TRUE(beside.empty() || beside == std::vector<std::string>{"UserDefault.sqlite.lock"})
        << "nothing was saved beside it (the record's lock may stay)";
}

TEST_F(PlatformUserDefault, AStoreTableOfAnotherShapeIsReshapedKeepingItsValues) {
    const struct {
        const char* what;
        const char* sql;
        // What reading coins with a default of 1 must give: 9 because the later of two rows with
        // the same key wins, 4 carried over from the typed columns, and 1, the default, because
        // columns a and b name no key or value to copy.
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
        // Each case starts without a file, so its CREATE TABLE cannot meet the table of the case
        // before. The last case's file is left for the count below.
        FileUtils::getInstance()->removeFile(path);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the store opens the file, so the reshaping does not meet a second
        // connection.
        sqlite3_close(db);

        eng::setLogEnabled(false);
        EXPECT_EQ(store()->getIntegerForKey("coins", 1), c.coins);
        eng::setLogEnabled(true);
        store()->setIntegerForKey("hearts", 2);
        ASSERT_TRUE(store()->flush()) << "a reshaped store is written again";
        EXPECT_TRUE(store()->canSave());
        UserDefault::reset();
        EXPECT_EQ(store()->getIntegerForKey("hearts"), 2);
        // Read again after reopening: the value has to be in the reshaped table, not just in the
        // memory of the instance that reshaped it.
        EXPECT_EQ(store()->getIntegerForKey("coins", 1), c.coins);
    }
    // Rows that could not be copied are still in the file, beside the new table.
    sqlite3* db = nullptr;
    // The file is that of the last case, whose single row ('coins', 3) could not be copied; so one
    // row is expected in store_reshaped.
    ASSERT_EQ(sqlite3_open(UserDefault::getFilePath().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM store_reshaped", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 1);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

TEST_F(PlatformUserDefault, ProcessKilledWhileWritingLeavesTheLastFlushedState) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    UserDefault::reset(); // the child must open its own connection
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // Two keys per flush: a torn transaction would show them disagreeing.
        for (int i = 1; i < 1'000'000; ++i) {
            UserDefault::getInstance()->setIntegerForKey("counter", i);
            // The mirror is i % 500 times x, then i itself, so the row keeps changing in length
            // from flush to flush.
            UserDefault::getInstance()->setStringForKey("mirror", std::string(i % 500, 'x') + std::to_string(i));
            // _exit skips the exit handlers and the buffered output that fork copied from the test
            // process.
            if (!UserDefault::getInstance()->flush()) ::_exit(2);
            // Reported only after the flush returned true, so the parent never hears of a number
            // that is not yet stored.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // Waits for 40 reports, kills the child at whatever point it has reached, then empties the
    // pipe, since numbers sent before the kill count as flushed too. That last loop ends only
    // because the parent closed its own writing end above; otherwise read would block forever.
    int lastReported = 0, value = 0;
    while (lastReported < 40 && ::read(pipeFds[0], &value, sizeof value) == sizeof value) lastReported = value;
    ::kill(child, SIGKILL);
    while (::read(pipeFds[0], &value, sizeof value) == sizeof value) lastReported = value;
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Had the child left through _exit, a flush or a write failed, or the loop ran out, and the
    // kill would have tested nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with status " << status;
    ASSERT_GE(lastReported, 40);

    int counter = store()->getIntegerForKey("counter", -1);
    // Everything reported as flushed is there; at most the flush in flight went further.
    EXPECT_GE(counter, lastReported);
    // One more is possible when the child was killed after a commit but before its report.
    EXPECT_LE(counter, lastReported + 1);
    // Both keys must come from the same flush: a counter of 512 needs 12 times x followed by 512.
    EXPECT_EQ(store()->getStringForKey("mirror"), std::string(counter % 500, 'x') + std::to_string(counter));
}

namespace {
// The value under `key` in the store file as another program reads it, or -1 when absent.
long long valueInFile(const std::string& path, const std::string& key) {
    // Stays null or becomes a handle that must be closed even when opening fails; closing or
    // finalizing null does nothing, so one way out serves all cases.
    sqlite3* db = nullptr;
    long long value = -1;
    // Read-only, so looking never creates the file. A missing file, table or key gives -1 alike,
    // so the values looked up here are not negative.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int64(select, 0);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return value;
}
} // namespace

TEST_F(PlatformUserDefault, ASecondGameOnTheRecordIsRefusedItAndWritesNothingUntilTheFirstDies) {
    // The first game is another process, as a window game and `bubble sim` are.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Closes the parent's store, so the child opens the record and takes its lock by itself.
    UserDefault::reset();
    pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        ::close(ready[0]);
        UserDefault::getInstance()->setIntegerForKey("coins", 5);
        const char ok = UserDefault::getInstance()->flush() && !UserDefault::getInstance()->isRecordInUse() ? 'y' : 'n';
        if (::write(ready[1], &ok, 1) != 1) ::_exit(3);
        // Stays alive without doing anything, and so keeps the lock until it is killed.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    // Blocks until the child has flushed, so the parent cannot get to the record first. Should the
    // child die early, read returns 0 and the test stops here.
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(answer, 'y') << "the first game holds and writes the record";

    eng::setLogEnabled(false);
    EXPECT_TRUE(store()->isRecordInUse());
    EXPECT_FALSE(store()->canSave());
    EXPECT_NE(store()->saveProblem().find("is in use by another game"), std::string::npos) << store()->saveProblem();
    store()->setIntegerForKey("coins", 99);
    EXPECT_FALSE(store()->flush()) << "nothing it does is kept";
    eng::setLogEnabled(true);
    EXPECT_EQ(valueInFile(UserDefault::getFilePath(), "coins"), 5) << "the second game wrote nothing";

    // Killed, the first game leaves the record free: the OS dropped its lock.
    ::kill(first, SIGKILL);
    // Waits until the process is really gone; kill alone returns before that, and the lock could
    // still be held.
    int status = 0;
    ::waitpid(first, &status, 0);
    // Drops the refused instance, so that the next one tries for the lock anew.
    UserDefault::reset();
    EXPECT_FALSE(store()->isRecordInUse());
    EXPECT_TRUE(store()->canSave());
    EXPECT_EQ(store()->getIntegerForKey("coins"), 5);
}

TEST_F(PlatformUserDefault, TheLockIsHeldWhileTheStoreIsOpenAndOnlyThen) {
    const std::string path = UserDefault::getFilePath();
    // Reading is enough to open the store and take the lock.
    store()->getIntegerForKey("coins");
    // A second lock is refused within the same process too, not only from another one.
    EXPECT_EQ(eng::UserDefaultLock(path).state(), eng::UserDefaultLock::State::InUse);
    UserDefault::reset();
    EXPECT_EQ(eng::UserDefaultLock(path).state(), eng::UserDefaultLock::State::Held);
}

TEST_F(PlatformUserDefault, ATransactionCommitsEveryFlushInsideItOnceAndAllOrNothing) {
    int commits = 0;
    bool refuse = false;
    // Called at each commit; returning false makes the commit fail as a full disk would.
    UserDefault::setCommitFaultForTests([&] { ++commits; return !refuse; });
    {
        UserDefault::Transaction change;
        store()->setIntegerForKey("coins", 700);
        EXPECT_TRUE(store()->flush());
        {
            UserDefault::Transaction inner; // a nested action goes with the outer one
            store()->setIntegerForKey("chest", 1);
            EXPECT_TRUE(store()->flush());
        }
        EXPECT_EQ(commits, 0) << "nothing is committed before the action ends";
        // Another connection sees no coins yet, although flush() returned true inside the
        // transaction.
        EXPECT_EQ(valueInFile(UserDefault::getFilePath(), "coins"), -1);
        EXPECT_TRUE(change.commit());
    }
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(valueInFile(UserDefault::getFilePath(), "coins"), 700);
    EXPECT_EQ(valueInFile(UserDefault::getFilePath(), "chest"), 1);

    // A commit the disk refuses keeps neither part; both stay pending for the next flush.
    refuse = true;
    eng::setLogEnabled(false);
    {
        UserDefault::Transaction change;
        store()->setIntegerForKey("coins", 200);
        store()->flush();
        store()->setIntegerForKey("chest", 2);
        store()->flush();
        // The failure shows at commit(), where the two flushes are written together.
        EXPECT_FALSE(change.commit());
    }
    eng::setLogEnabled(true);
    EXPECT_EQ(valueInFile(UserDefault::getFilePath(), "coins"), 700);
    EXPECT_EQ(valueInFile(UserDefault::getFilePath(), "chest"), 1);
    refuse = false;
    // Outside a transaction flush() commits by itself, and it takes along both values left
    // pending.
    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(valueInFile(UserDefault::getFilePath(), "coins"), 200);
    EXPECT_EQ(valueInFile(UserDefault::getFilePath(), "chest"), 2);
    // The hook refers to local variables, so it is removed before they go out of scope.
    UserDefault::setCommitFaultForTests(nullptr);
}

TEST_F(PlatformUserDefault, AFailedFlushKeepsTheWritesTellsTheListenerOnceAndTheNextFlushStoresThem) {
    std::vector<std::string> heard;
    UserDefault::setSaveFailureListener([&](const std::string& problem) { heard.push_back(problem); });
    bool full = true;
    // Every commit fails while full is true.
    UserDefault::setCommitFaultForTests([&] { return !full; });
    eng::setLogEnabled(false);
    store()->setIntegerForKey("coins", 1060);
    EXPECT_FALSE(store()->flush());
    store()->setIntegerForKey("hearts", 3);
    // A second failure in a row, with one more value pending; the listener is not told again.
    EXPECT_FALSE(store()->flush());
    eng::setLogEnabled(true);
    EXPECT_EQ(heard, std::vector<std::string>{"the store could not be written"}) << "heard once, when saving stopped";
    EXPECT_FALSE(store()->canSave());
    EXPECT_EQ(store()->getIntegerForKey("coins"), 1060) << "the values stay in memory";

    full = false;
    // One successful flush stores the values of both failed ones and makes the store able to save
    // again.
    EXPECT_TRUE(store()->flush());
    EXPECT_TRUE(store()->canSave());
    UserDefault::reset();
    EXPECT_EQ(store()->getIntegerForKey("coins"), 1060);
    EXPECT_EQ(store()->getIntegerForKey("hearts"), 3);
    UserDefault::setCommitFaultForTests(nullptr);
    UserDefault::setSaveFailureListener(nullptr);
}
