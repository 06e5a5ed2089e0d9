// `bubble sim`: one JSON line per run, the same for the same seed, and a clear refusal for a
// level that has no file instead of a board that never ends.

#include "app/Commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string simToJson(int level, unsigned seed, int runs, const std::string& persona = "strong") {
    const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                      ("bubble_sim_" + std::to_string(level) + "_" + std::to_string(seed) + ".json");
    Options options;
    options.command = "sim";
    options.level = level;
    options.seed = seed;
    options.runs = runs;
    options.persona = persona;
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

double number(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\": ");
    return at == std::string::npos ? -1 : std::stod(line.substr(at + key.size() + 4));
}

TEST(SimCommand, TheCasualPersonaPlaysItsOwnRepeatableGameMoreSlowly) {
    const std::string casual = simToJson(1, 4, 1, "casual");
    EXPECT_NE(casual.find("\"persona\": \"casual\""), std::string::npos) << casual;
    EXPECT_NE(casual.find("\"finished\": true"), std::string::npos) << casual;
    EXPECT_EQ(simToJson(1, 4, 1, "casual"), casual);
    const std::string strong = simToJson(1, 4, 1);
    EXPECT_NE(strong.find("\"persona\": \"strong\""), std::string::npos) << strong;
    // A person pauses before each shot: more seconds per shot than the strong bot.
    EXPECT_GT(number(casual, "seconds") / number(casual, "shots"), number(strong, "seconds") / number(strong, "shots") + 0.5)
        << casual << "\n" << strong;
}

TEST(SimCommand, ALevelWithoutItsFileIsRefusedWithAReason) {
    Options options;
    options.command = "sim";
    options.level = 70;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runSimCommand(options), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("level 70 has no level file"), std::string::npos);
}
