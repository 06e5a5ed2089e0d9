// `bubble play` on a machine without a display: it says so, plays a real level headless and
// reports how it went, leaving the player's record alone.

#include "app/Commands.h"
#include "tests/support/FewerLevels.h"
#include "tests/support/TestTempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Unsets an environment variable for the test's lifetime.
class Unset {
public:
    // Copies the value into a string before unsetting, because the pointer from getenv need not
    // stay valid once the environment changes.
    explicit Unset(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) saved_ = value;
        unsetenv(name);
    }
    // Restores only what was there: a variable that held an empty string comes back empty, while
    // one that was not set stays unset.
    ~Unset() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }

private:
    // Kept as a bare pointer, not copied, so the name must outlive the object; the tests pass
    // string literals.
    const char* name_;
    std::optional<std::string> saved_;
};

// Splits at newlines and drops empty lines, so that back() is the last line with text even when
// the output ends in blank ones.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(PlayCommand, WithoutADisplayTheBotPlaysLevelOneHeadlessAndTheRecordIsLeftAlone) {
    Unset x11("DISPLAY");
    Unset wayland("WAYLAND_DISPLAY");
    const fs::path record = fs::temp_directory_path() / ("bubble-play-demo-" + std::to_string(::getpid()));
    fs::create_directories(record);

    Options options;
    options.dataDir = record.string();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = runPlayCommand(options);
    const std::string problems = testing::internal::GetCapturedStderr();
    const std::vector<std::string> lines = linesOf(testing::internal::GetCapturedStdout());

    EXPECT_EQ(status, 0);
    // Stops the test here when nothing was printed, since lines.back() below needs at least one
    // line.
    ASSERT_FALSE(lines.empty());
    // Both phrases have to stand on the same line; finding them on two different lines does not
    // count.
    auto announced = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return contains(line, "no display") && contains(line, "headless demo");
    });
    EXPECT_NE(announced, lines.end()) << "it says why no window opens";
    const std::string& outcome = lines.back();
    EXPECT_TRUE(contains(outcome, "demo over: level 1 ")) << outcome;
    EXPECT_TRUE(contains(outcome, " won ") || contains(outcome, " lost ")) << outcome;
    // The leading space matters: "10 shots" contains "0 shots" but not " 0 shots", so a game of
    // ten shots still passes.
    EXPECT_FALSE(contains(outcome, " 0 shots")) << "the bot really played: " << outcome;
    EXPECT_FALSE(contains(problems, "is missing")) << "every picture the screens ask for is loaded:\n" << problems;
    // The folder was created empty before the run, so a single file left in it fails this check.
    EXPECT_TRUE(fs::is_empty(record)) << "a demo spends no heart of the player's";
    fs::remove_all(record);
}

} // namespace

TEST(PlayCommand, PlayAndShotRefuseALevelWithoutItsFileWithAReason) {
    Options play;
    play.command = "play";
    play.level = 7;
    Options shot;
    shot.command = "shot";
    shot.scene = "play";
    shot.level = 7;
    shot.out = testTempPath("bubble_no_level.png").string();
    // Clears a picture left by an earlier run; otherwise the check at the end could find that one.
    std::filesystem::remove(shot.out);
    const FewerLevels sixLevels("bubble_play_six_levels", 6);
    // Runs both commands through the same checks by pairing each set of options with the function
    // that takes it; the command name in the messages tells which of the two failed.
    for (const auto& [options, run] : {std::pair{play, &runPlayCommand}, std::pair{shot, &runShotCommand}}) {
        sixLevels.search();
        testing::internal::CaptureStderr();
        EXPECT_EQ(run(options), 1) << options.command;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("level 7 has no level file (maps/map_7.kiv)"),
                  std::string::npos)
            << options.command;
    }
    EXPECT_FALSE(std::filesystem::exists(shot.out));
}
