// `bubble levels`: one row per level of the built table, and a clear failure for level files
// that do not load.

#include "app/Commands.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A stored level file: every byte complemented.
void writeStored(const fs::path& path, const std::string& plain) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    for (char c : plain) out.put(static_cast<char>(~c));
}

struct LevelsRun {
    int status = 0;
    std::string out, err;
};

LevelsRun runLevels(const std::string& assets = "") {
    Options options;
    options.command = "levels";
    options.assetsDir = assets;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    LevelsRun run;
    run.status = runLevelsCommand(options);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    eng::FileUtils::resetForTests();
    return run;
}

class LevelsCommandTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir = fs::temp_directory_path() / ("bubble_levels_" + std::to_string(::getpid()));
};

} // namespace

TEST_F(LevelsCommandTest, TheBuiltLevelsAllLoadOneRowEach) {
    LevelsRun run = runLevels();
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\n1     "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("balloons"), std::string::npos);
    EXPECT_NE(run.out.find("descend  clear     sink x"), std::string::npos) << "descending levels show their speed";
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
}

TEST_F(LevelsCommandTest, ATableThatIsNotJsonFailsWithOneReason) {
    writeStored(dir / "maps" / "map_file.kiv", "this is not json");
    LevelsRun run = runLevels(dir.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("maps/map_file.kiv is not a JSON object"), std::string::npos) << run.err;
}

TEST_F(LevelsCommandTest, AGridWithAnAbsurdHeaderIsReportedAndTheCommandFails) {
    // Level 1's grid asks for 1000 columns: an empty grid and an error row, never a huge allocation.
    writeStored(dir / "maps" / "map_1.kiv", "1000#4#1#1#1#1");
    LevelsRun run = runLevels(dir.string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("1     error: maps/map_1.kiv: grid header asks for 1000 columns"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("levels do not load"), std::string::npos) << run.err;
}

TEST_F(LevelsCommandTest, HostileTablesFailWithTheirReasonInsteadOfCrashing) {
    struct Case {
        std::string plain;
        uintmax_t sparseSize; // > 0: a file of this many bytes instead of `plain`
        const char* says;
    } cases[] = {
        // Two megabytes of brackets once overflowed the parser's stack.
        {std::string(2 << 20, '['), 0, "nested deeper than 64"},
        {"", 100u << 20, "maps/map_file.kiv is too large (104857600 bytes"},
    };
    for (const Case& c : cases) {
        const fs::path table = dir / "maps" / "map_file.kiv";
        writeStored(table, c.plain);
        if (c.sparseSize > 0) fs::resize_file(table, c.sparseSize);
        LevelsRun run = runLevels(dir.string());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
}
