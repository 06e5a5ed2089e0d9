// The `bubble` executable as a user runs it: output that cannot be written, paths checked
// before the run, a clean stdout and the usage text.

#include "engine/platform/UserDefaultLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The status is the exit code, or 128 plus the signal number when a signal ended the program.
struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets a scratch folder named after the process id, so test processes running side by
// side do not share one. It is removed after every test.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    // Runs build/bubble with these arguments; stdout goes to `stdoutPath` when given.
    Outcome run(std::vector<std::string> args, const std::string& stdoutPath = "") {
        // Both streams go to files, which the next run in the same test truncates. A caller that
        // gives its own stdout path gets an empty `out` back.
        const fs::path out = stdoutPath.empty() ? dir / "stdout" : fs::path(stdoutPath), err = dir / "stderr";
        args.insert(args.begin(), std::string(BUBBLE_BINARY_DIR) + "/bubble");
        pid_t pid = ::fork();
        // The child starts the program directly, without a shell, so arguments arrive exactly as
        // written. If execv fails, _exit(127) ends the child at once; returning would let a second
        // copy of the test run carry on.
        if (pid == 0) {
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(o, STDOUT_FILENO);
            ::dup2(e, STDERR_FILENO);
            // execv wants writable pointers ended by a null one. They point into `args`, which
            // must not change after this.
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        Outcome result;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // An exit code of 2 stays 2, while a crash by signal 11 gives 139 and so cannot pass for
        // an ordinary refusal.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        // A path from the caller is not read back: /dev/full, for one, yields zero bytes without
        // end.
        if (stdoutPath.empty()) result.out = slurp(out);
        result.err = slurp(err);
        return result;
    }

    fs::path dir = fs::temp_directory_path() / ("bubble_cli_" + std::to_string(::getpid()));
};

} // namespace

TEST_F(CommandLineTest, SimStdoutHoldsOnlyTheResultLines) {
    // The physics library's banner once came first.
    Outcome sim = run({"sim", "--level", "1", "--seed", "3"});
    ASSERT_EQ(sim.status, 0) << sim.err;
    ASSERT_FALSE(sim.out.empty());
    // rfind with position 0 can match only at the very start, so this asks that the output begins
    // with the result line.
    EXPECT_EQ(sim.out.rfind("{\"level\": 1, \"seed\": 3", 0), 0u) << sim.out;
    EXPECT_EQ(sim.out.find("Chipmunk"), std::string::npos) << sim.out;
}

// /dev/full opens normally and refuses every write for lack of space, so the failure shows only
// once output is written, and the program has to check for it.
TEST_F(CommandLineTest, OutputThatCannotBeWrittenIsAFailure) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"levels"}, {"sim", "--level", "1"}, {"--help"}}) {
        Outcome r = run(args, "/dev/full");
        EXPECT_EQ(r.status, 1) << args[0];
        EXPECT_NE(r.err.find("the output could not be written: No space left on device"), std::string::npos) << r.err;
    }
}

TEST_F(CommandLineTest, BadPathsAreRefusedBeforeTheRunWithOneReason) {
    // Two kinds of bad path are prepared: `file` exists but is no folder, and `missing` lacks its
    // parent too.
    std::ofstream(dir / "a-file") << "x";
    const std::string file = (dir / "a-file").string(), missing = (dir / "no/such").string();
    // Status 2 is for arguments refused up front, 1 for a data folder that passes those checks but
    // cannot be made or written; /proc gives such folders even to root. The last case names no
    // tuning seeds, so 15-30 is held against the default 1-20.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string says;
    } cases[] = {
        {{"levels", "--assets", missing}, 2, "--assets " + missing + ": no such folder"},
        {{"shot", "--scene", "menu", "--out", (dir / "x.jpg").string()}, 2, "--out takes a .png file"},
        {{"shot", "--scene", "menu", "--out", missing + "/x.png"}, 2, "cannot be written: No such file or directory"},
        {{"sim", "--level", "1", "--json", missing + "/r.json"}, 2, "--json " + missing + "/r.json cannot be written"},
        {{"sim", "--level", "1", "--json", file + "/r.json"}, 2, "cannot be written: Not a directory"},
        {{"sim", "--level", "1", "--data-dir", missing + "/record"}, 2, "its parent folder " + missing + " does not exist"},
        {{"sim", "--level", "1", "--data-dir", file}, 2, "--data-dir " + file + " is not a folder"},
        // Every output folder follows the same rule.
        {{"balance", "--out", missing + "/dir"}, 2, "--out " + missing + "/dir: its parent folder " + missing + " does not exist"},
        {{"balance", "--out", file}, 2, "--out " + file + " is not a folder"},
        {{"shot", "--scene", "menu", "--out", (dir / "m.png").string(), "--data-dir", "/proc/bubble"}, 1,
         "the data folder /proc/bubble cannot be made"},
        {{"sim", "--level", "1", "--data-dir", "/proc/self"}, 1, "the data folder /proc/self cannot be written"},
        {{"balance", "--seeds", "9-3"}, 2, "--seeds takes A-B (or A) with 0 <= A <= B"},
        {{"balance", "--holdout", "1-x"}, 2, "--holdout takes A-B"},
        {{"balance", "--runs", "5", "--seeds", "1-5"}, 2, "--runs and --seeds both choose the seeds"},
        {{"balance", "--seeds", "1-50", "--holdout", "40-60"}, 2, "--holdout 40-60 overlaps the tuning seeds 1-50"},
        {{"balance", "--holdout", "15-30"}, 2, "--holdout 15-30 overlaps the tuning seeds 1-20"},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[0] << " " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Exactly one newline means one reason, with no usage text or second error after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
    // A refusal must leave nothing behind: neither the pictures nor `no`, the topmost folder of
    // the missing path.
    EXPECT_FALSE(fs::exists(dir / "x.jpg"));
    EXPECT_FALSE(fs::exists(dir / "m.png"));
    EXPECT_FALSE(fs::exists(dir / "no")) << "no folder was made on the way";
}

TEST_F(CommandLineTest, NumbersThatAreNotFiniteAndOptionsACommandDoesNotUseAreRefusedInOneLine) {
    // Comparisons with NaN are false, so a test for values out of range does not catch it. 1e999
    // is too large for a double and becomes infinity. The message must quote the argument as it
    // was typed.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        // "nan" once passed the range check and was cast to an integer.
        {{"sim", "--level", "1", "--seconds", "nan"}, "--seconds takes a number of seconds from 0 to 3600, not 'nan'"},
        {{"sim", "--level", "1", "--seconds", "-nan"}, "not '-nan'"},
        {{"shot", "--seconds", "inf", "--out", (dir / "s.png").string()}, "not 'inf'"},
        {{"balance", "--seconds", "NaN"}, "not 'NaN'"},
        {{"balance", "--seconds", "1e999"}, "not '1e999'"},
        // An option a command does not use is refused, not silently ignored.
        {{"sim", "--level", "1", "--config-url", "http://127.0.0.1:1/"}, "sim does not use --config-url (it takes "},
        {{"levels", "--data-dir", (dir / "d").string()}, "levels does not use --data-dir (it takes --assets)"},
        {{"balance", "--persona", "casual"}, "balance does not use --persona"},
        {{"balance", "--data-dir", (dir / "d").string()}, "balance does not use --data-dir"},
        {{"sim", "--level", "1", "--sandbox-store"}, "sim does not use --sandbox-store"},
        {{"shot", "--json", (dir / "r.json").string(), "--out", (dir / "s.png").string()}, "shot does not use --json"},
        {{"play", "--scene", "menu"}, "play does not use --scene"},
    };
    for (const auto& c : cases) {
        Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args[0] << " " << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
    // The refusal comes before any picture is written or data folder created.
    EXPECT_FALSE(fs::exists(dir / "s.png"));
    EXPECT_FALSE(fs::exists(dir / "d"));
}

TEST_F(CommandLineTest, RelativeAssetsAreReadLikeAbsoluteOnes) {
    // A relative --assets once made every particle file unreadable.
    const fs::path copy = dir / "res";
    // The misspelt name is the resource folder's real one, so it has to stay. Only the particle
    // files are copied, as they are what this test is about.
    fs::create_directories(copy / "paticles");
    for (const auto& entry : fs::directory_iterator(fs::path(BUBBLE_RESOURCES_DIR) / "paticles"))
        fs::copy(entry.path(), copy / "paticles" / entry.path().filename());
    char before[4096];
    // The old folder is saved first, since without it there would be no way back after chdir.
    ASSERT_TRUE(::getcwd(before, sizeof before));
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    // The child inherits the working folder, so "res" and "m.png" are looked up in `dir`. The
    // program's own path must be absolute for the same reason.
    Outcome shot = run({"shot", "--scene", "map", "--seconds", "1", "--out", "m.png", "--assets", "res"});
    // Restored before the results are judged: the working folder belongs to the whole process, and
    // TearDown deletes this one.
    ASSERT_EQ(::chdir(before), 0);
    EXPECT_EQ(shot.status, 0) << shot.err;
    EXPECT_EQ(shot.err.find("cannot read"), std::string::npos) << shot.err;
    EXPECT_TRUE(fs::exists(dir / "m.png"));
}

TEST_F(CommandLineTest, UsageShowsTheSeedAsOptionalAndDocumentsEveryScene) {
    Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("sim --level N [--seed S]"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("test: "), std::string::npos) << "the unknown-scene error names it";
}

TEST_F(CommandLineTest, ARecordHeldByAnotherGameIsRefusedInOneLineAndLeftAlone) {
    // A window game open on the record once saved its stale copy over what `sim` had won.
    const fs::path record = dir / "record";
    fs::create_directories(record);
    // The test process plays the other game: it holds the lock for the rest of the test, while
    // each command runs in a process of its own.
    eng::UserDefaultLock window((record / "UserDefault.sqlite").string());
    // If the lock were not held, the refusals below would prove nothing.
    ASSERT_EQ(window.state(), eng::UserDefaultLock::State::Held);
    const std::vector<std::string> commands[] = {
        {"sim", "--level", "1", "--data-dir", record.string()},
        {"shot", "--scene", "menu", "--out", (dir / "m.png").string(), "--data-dir", record.string()},
    };
    for (const auto& args : commands) {
        Outcome r = run(args);
        EXPECT_EQ(r.status, 1) << args[0] << ": " << r.err;
        EXPECT_NE(r.err.find("the record in " + record.string() + " is in use by another game"), std::string::npos)
            << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    }
    // The database was not there before, so its absence also shows that taking the lock does not
    // create it.
    EXPECT_FALSE(fs::exists(record / "UserDefault.sqlite")) << "nothing was written to the record";
    EXPECT_FALSE(fs::exists(dir / "m.png"));

    // On its own throwaway record a command does not care.
    Outcome sim = run({"sim", "--level", "1", "--seed", "2"});
    // The lock is still held here; without --data-dir the command is not stopped by it.
    EXPECT_EQ(sim.status, 0) << sim.err;
}

TEST_F(CommandLineTest, AScreenshotThatCannotBeWrittenFailsWithItsReasonAndLeavesNoPartOfIt) {
    // Onto a full disk a shot once said "wrote" and left a PNG cut short.
    fs::create_symlink("/dev/full", dir / "full.png");
    // The link gives the full device a .png name, so the path passes the argument check and the
    // failure comes from the write itself, hence status 1 and not 2.
    Outcome full = run({"shot", "--scene", "test", "--seconds", "0", "--out", (dir / "full.png").string()});
    EXPECT_EQ(full.status, 1) << full.out;
    EXPECT_NE(full.err.find("could not write '" + (dir / "full.png").string() + "': No space left on device"),
              std::string::npos) << full.err;
    EXPECT_EQ(full.out.find("wrote"), std::string::npos) << full.out;
    EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << "one line: " << full.err;
    // The whole folder is compared, so a leftover under any name would show. Only the link and the
    // two captured streams may remain; sorting is needed because directory order is not fixed.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"full.png", "stderr", "stdout"})) << "no partial file beside it";

    // Through a link to a picture: the picture is replaced whole and the link stays.
    std::ofstream(dir / "old.png") << "an older picture";
    fs::create_symlink(dir / "old.png", dir / "link.png");
    Outcome linked = run({"shot", "--scene", "test", "--seconds", "0", "--out", (dir / "link.png").string()});
    ASSERT_EQ(linked.status, 0) << linked.err;
    // is_symlink looks at the link itself. Had the new picture been renamed over it, an ordinary
    // file would stand here and old.png would still hold the old text.
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    const std::string png = slurp(dir / "old.png");
    // Guards the subtraction below, which would wrap round for a file shorter than 8 bytes.
    ASSERT_GT(png.size(), 20u);
    // The first byte of a PNG is not a letter; the name follows it at offset 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // A PNG closes with an empty IEND chunk: 4 bytes of length, 4 of type, 4 of checksum. The type
    // therefore starts 8 bytes before the end, and a picture cut short would not have it there.
    EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND") << "the picture ends whole";
}
