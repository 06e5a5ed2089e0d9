// `bubble sim`: one JSON line per run, the same for the same seed, and a clear refusal for a
// level that has no file instead of a board that never ends.

#include "app/Commands.h"
#include "gameplay/level/LevelFiles.h"
#include "gameplay/level/LevelSource.h"
#include "tests/support/FewerLevels.h"
#include "tests/support/TestTempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Plays the level through the command and returns the whole JSON file as text. The file name holds
// level and seed but not the persona; that works because each call removes its file before the
// next one writes. A failing status is reported, yet the text is still returned.
std::string simToJson(int level, unsigned seed, int runs, const std::string& persona = "strong") {
    const std::filesystem::path out = testTempPath("bubble_sim_" + std::to_string(level) + "_" + std::to_string(seed) + ".json");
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

// Reads the number after the first "key": in the line, or gives -1 when the key is absent. The 4
// skips two quotes, the colon and the space. As the opening quote is part of the search, "score"
// does not match inside "pass_score".
double number(const std::string& line, const std::string& key) {
    const size_t at = line.find("\"" + key + "\": ");
    return at == std::string::npos ? -1 : std::stod(line.substr(at + key.size() + 4));
}

// A folder put first on the asset path whose level 1 is `level`, or a damaged grid file.
class SimFixtureLevel {
public:
    // Starts from an empty folder, so that files left by an interrupted run cannot mix with the
    // new ones.
    explicit SimFixtureLevel(const std::string& name) : dir_(testTempPath(name)) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "maps");
    }
    ~SimFixtureLevel() { std::filesystem::remove_all(dir_); }
    // Takes the grid text apart from the level, so that a sound table can be paired with a damaged
    // grid. Both files are stored with their bytes complemented, and the table lists this one
    // level.
    void store(const LevelSource& level, const std::string& grid) {
        write("maps/map_1.kiv", levelfiles::complementBytes(grid));
        write("maps/map_file.kiv", levelfiles::complementBytes(formatLevelTable({level})));
    }
    Options options() const {
        Options options;
        options.command = "sim";
        options.level = 1;
        options.assetsDir = dir_.string();
        return options;
    }

private:
    // The stream is a temporary: it is flushed and closed at the end of the statement, so the file
    // is complete before the command reads it.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir_ / name, std::ios::binary | std::ios::trunc) << bytes;
    }
    std::filesystem::path dir_;
};

// Builds a board in four repeating colours, with 0 for an empty cell. The default of 1000 filled
// rows means all rows for the boards used here.
LevelSource clearLevel(int rows, int columns, int filledRows = 1000) {
    LevelSource level;
    level.mode = 2;
    level.requirement = 1;
    level.bullets = 120;
    level.minScore = 100;
    level.threeStars = 1000;
    level.grid.rows = rows;
    level.grid.columns = columns;
    for (int r = 0; r < rows; ++r) {
        std::vector<int> row;
        // Odd rows leave their last cell empty. With ten columns row 0 is 1 2 3 4 1 2 3 4 1 2 and
        // row 1 is 2 3 4 1 2 3 4 1 2 0; from filledRows on, every cell is 0.
        for (int c = 0; c < columns; ++c) row.push_back(r >= filledRows || (r % 2 != 0 && c == columns - 1) ? 0 : (r + c) % 4 + 1);
        level.grid.cells.push_back(row);
    }
    return level;
}

// Returns the command's status and puts its error text in `errors`. It does not itself expect a
// failure: tests that want status 0 use it too, to show the errors when that goes wrong.
int simFails(const Options& options, std::string& errors) {
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = runSimCommand(options);
    testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    return status;
}

} // namespace

TEST(SimCommand, AGridThatDoesNotLoadIsAFailureWithAReason) {
    SimFixtureLevel fixture("bubble_sim_damaged_grid");
    // The table is sound and only the grid text is damaged, so the reason has to name the grid
    // file.
    fixture.store(clearLevel(4, 10), "this is no grid");
    std::string errors;
    EXPECT_EQ(simFails(fixture.options(), errors), 1);
    EXPECT_NE(errors.find("level 1 does not load: maps/map_1.kiv"), std::string::npos) << errors;
}

TEST(SimCommand, OnATallBoardTheBotFindsItsShotsAndFinishes) {
    SimFixtureLevel fixture("bubble_sim_tall_board");
    // Forty rows of which only the top eight hold bubbles: they start far above the screen.
    const LevelSource tall = clearLevel(40, 10, 8);
    fixture.store(tall, levelfiles::formatGridText(tall.grid));
    Options options = fixture.options();
    std::string errors;
    const std::filesystem::path out = testTempPath("bubble_sim_tall.json");
    options.json = out.string();
    EXPECT_EQ(simFails(options, errors), 0) << errors;
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("\"finished\": true"), std::string::npos) << line;
    // A board that counts as finished without real play would fail here, and so would a line
    // without the key, which reads as -1.
    EXPECT_GT(number(line, "shots"), 10) << line;
    std::filesystem::remove(out);
}

TEST(SimCommand, AGameThatDoesNotFinishInTimeIsAFailureWithItsResultStillWritten) {
    Options options;
    options.command = "sim";
    options.level = 1;
    options.seconds = 3;
    options.secondsGiven = true;
    options.json = testTempPath("bubble_sim_unfinished.json").string();
    std::string errors;
    EXPECT_EQ(simFails(options, errors), 1);
    EXPECT_NE(errors.find("seed 1 did not finish within 3 game seconds"), std::string::npos) << errors;
    // The status was 1, yet the file must hold a line: the result of an unfinished game is written
    // before the command reports failure.
    std::ifstream in(options.json);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("\"finished\": false"), std::string::npos) << line;
    std::filesystem::remove(options.json);
}

TEST(SimCommand, TheSameSeedGivesTheSameGameAndTheBotWinsTheBalloonLevel) {
    const std::string first = simToJson(3, 3, 1);
    EXPECT_NE(first.find("\"level\": 3, \"seed\": 3, \"won\": true"), std::string::npos) << first;
    // The win was decided before the last falls and the bonus for the bubbles left were scored.
    EXPECT_GT(number(first, "pass_score"), 0) << first;
    EXPECT_LT(number(first, "pass_score"), number(first, "score")) << first;
    // Compares the complete text, so every value in the line has to repeat, not just the outcome.
    EXPECT_EQ(simToJson(3, 3, 1), first);
}

TEST(SimCommand, TheCasualPersonaPlaysItsOwnRepeatableGameMoreSlowly) {
    // A long level: the seconds before the first shot and after the last weigh little.
    const std::string casual = simToJson(70, 4, 1, "casual");
    EXPECT_NE(casual.find("\"persona\": \"casual\""), std::string::npos) << casual;
    EXPECT_NE(casual.find("\"finished\": true"), std::string::npos) << casual;
    EXPECT_EQ(simToJson(70, 4, 1, "casual"), casual);
    // Same level and seed, so only the persona differs. The margin below is half a second per
    // shot: 3.0 against 2.4 would pass, 2.8 against 2.4 would not.
    const std::string strong = simToJson(70, 4, 1);
    EXPECT_NE(strong.find("\"persona\": \"strong\""), std::string::npos) << strong;
    // A person pauses before each shot: more seconds per shot than the strong bot.
    EXPECT_GT(number(casual, "seconds") / number(casual, "shots"), number(strong, "seconds") / number(strong, "shots") + 0.5)
        << casual << "\n" << strong;
}

TEST(SimCommand, ALevelWithoutItsFileIsRefusedWithAReason) {
    // Level 70 plays in the test above, so the refusal here comes from the reduced set of levels,
    // which has to stay in place until the command has run.
    const FewerLevels sixLevels("bubble_sim_six_levels", 6);
    Options options;
    options.command = "sim";
    options.level = 70;
    testing::internal::CaptureStderr();
    EXPECT_EQ(runSimCommand(options), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("level 70 has no level file"), std::string::npos);
}

TEST(SimCommand, ThePlayersOwnRecordIsNeverPlayedOnUnlessNamed) {
    const std::filesystem::path home = testTempPath("bubble_sim_home");
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home);
    const char* before = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer; after that `before` is only tested
    // for null, to tell an unset variable from a set one.
    const std::string saved = before ? before : "";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    // No data folder is named here, so a command that fell back to the default record would create
    // it under the temporary home.
    simToJson(1, 1, 1);
    EXPECT_FALSE(std::filesystem::exists(home / "bubble")) << "the default record was opened";
    if (before) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");

    // Told otherwise, it plays on the named record.
    Options options;
    options.command = "sim";
    options.level = 1;
    // The test does not create this folder. The command has to, since is_empty below throws on a
    // missing path.
    options.dataDir = (home / "named").string();
    options.json = (home / "out.json").string();
    std::string errors;
    EXPECT_EQ(simFails(options, errors), 0) << errors;
    EXPECT_FALSE(std::filesystem::is_empty(home / "named"));
    std::filesystem::remove_all(home);
}
