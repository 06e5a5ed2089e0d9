// `bubble sim`: one JSON line per run, the same for the same seed, and a clear refusal for a
// level that has no file instead of a board that never ends.

#include "app/Commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string simToJson(int level, unsigned seed, int runs) {
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("bubble_sim_" + std::to_string(level) + "_" + std::to_string(seed) + ".json");
    Options options;
    options.command = "sim";
    options.level = level;
    options.seed = seed;
    options.runs = runs;
    options.json = out.string();
    EXPECT_EQ(runSimCommand(options), 0);
    std::ifstream in(out);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(out);
    return text.str();
}

} // namespace

TEST(SimCommand, TheSameSeedGivesTheSameGameAndTheBotWinsTheBalloonLevel) {
    const std::string first = simToJson(3, 3, 1);
    EXPECT_NE(first.find("\"level\": 3, \"seed\": 3, \"won\": true"), std::string::npos) << first;
    EXPECT_EQ(simToJson(3, 3, 1), first);
}

TEST(SimCommand, ALevelWithoutItsFileIsRefusedWithAReason) {
    Options options;
    options.command = "sim";
    options.level = 70;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runSimCommand(options), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("level 70 has no level file"), std::string::npos);
}
