#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "tests/engine/PlatformTempDir.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using eng::FileUtils;
using eng::UserDefault;

namespace {
class PlatformUserDefault : public ::testing::Test {
protected:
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
    PlatformTempDir dir;
};
} // namespace

TEST_F(PlatformUserDefault, FlushedValuesSurviveReopeningAndUnflushedOnesDoNot) {
    const std::string oddKey = "it's'; DROP TABLE store; --";
    EXPECT_EQ(store()->getIntegerForKey("coins", 7), 7);
    EXPECT_TRUE(store()->getBoolForKey("sound", true));
    EXPECT_EQ(store()->getStringForKey("name", "none"), "none");

    store()->setIntegerForKey("coins", -120);
    store()->setBoolForKey("sound", false);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UserDefault::reset();
        std::string path = UserDefault::getFilePath();
        ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(c.bytes, path));

        eng::setLogEnabled(false);
        eng::resetLogCount();
        EXPECT_EQ(store()->getIntegerForKey("coins", 5), 5);
        eng::setLogEnabled(true);
        EXPECT_EQ(eng::logCount(), 1);
        EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(path + ".damaged"), c.bytes);

        store()->setIntegerForKey("coins", 30);
        ASSERT_TRUE(store()->flush());
        UserDefault::reset();
        EXPECT_EQ(store()->getIntegerForKey("coins"), 30);
    }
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
            UserDefault::getInstance()->setStringForKey("mirror", std::string(i % 500, 'x') + std::to_string(i));
            if (!UserDefault::getInstance()->flush()) ::_exit(2);
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(3);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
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
    EXPECT_LE(counter, lastReported + 1);
    EXPECT_EQ(store()->getStringForKey("mirror"), std::string(counter % 500, 'x') + std::to_string(counter));
}
