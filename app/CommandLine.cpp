/*
 * Turns the program's arguments into an exit status. Help and version are answered first;
 * otherwise the arguments are parsed, then checked, then the data folder is probed for commands
 * that must keep their record, and only then is the command looked up by name and run. Status 2
 * marks a usage mistake and 1 a data folder that cannot be used. What a command returns still
 * passes through finishOutput, which can turn success into failure.
 */
#include "app/CommandLine.h"

#include "app/Commands.h"
#include "app/OptionChecks.h"
#include "app/Options.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* kUsage =
    "usage: bubble [command] [options]\n"
    "\n"
    "commands:\n"
    "  play [--level N]             play in a window (the default command)\n"
    "  play --demo [--level N]      the bot plays in the window, level after level\n"
    "  play --stats                 frame times and CPU in a corner, a summary on exit\n"
    "  shot --scene S --seconds T --out F.png [--level N]\n"
    "                               headless screenshot of a scene\n"
    "                               (splash, menu, daily, settings, share, map, briefing,\n"
    "                               hearts, loading, play, result, pethouse, store, valuepack,\n"
    "                               starbox, exit, editor [--levels-dir D], editor-check [--runs K];\n"
    "                               test: the engine's own drawing check)\n"
    "  sim --level N [--seed S] [--runs K] [--persona strong|casual] [--seconds T] [--json F]\n"
    "                               headless bot play, one JSON result per run\n"
    "  levels                       check every level file, print a table\n"
    "  balance [--levels A-B] [--runs K | --seeds A-B] [--holdout A-B] [--jobs J] [--out DIR] [--seconds T]\n"
    "                               both bot personas over the levels: table and chart, targets checked\n"
    "  edit [--level N] [--levels-dir D] [--runs K] [--jobs J]\n"
    "                               the level editor in the window (sources: D, else the\n"
    "                               repository's resources/levels; K games per persona in a check)\n"
    "\n"
    "shared options (a command refuses one it does not use):\n"
    "  --assets D                    every command\n"
    "  --lang en|zh  --ipad          all but levels\n"
    "  --data-dir D                  play, shot, sim\n"
    "  --sandbox-store --config-url U  play, shot\n"
    "  --help  --version\n";

// An unknown name gets this far because checkOptions lets it pass, so the reason printed here is
// the one the user sees.
int runCommand(const Options& options) {
    if (options.command == "play") return runPlayCommand(options);
    if (options.command == "shot") return runShotCommand(options);
    if (options.command == "sim") return runSimCommand(options);
    if (options.command == "levels") return runLevelsCommand(options);
    if (options.command == "balance") return runBalanceCommand(options);
    if (options.command == "edit") return runEditCommand(options);
    std::fprintf(stderr, "bubble: unknown command '%s' (see bubble --help)\n", options.command.c_str());
    return 2;
}

} // namespace

int runCommandLine(int argc, char** argv) {
    // A pass of its own ahead of parsing, so that help is printed even when other arguments would
    // be refused: `bubble sim --bogus --help` prints the usage instead of complaining about
    // --bogus.
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return finishOutput(0);
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("bubble %s\n", BUBBLE_VERSION);
            return finishOutput(0);
        }
    }
    Options options;
    std::string error;
    // The order counts: checkOptions gets only options that parsed, and it makes absolute the data
    // folder path that the tests below use.
    if (!parseOptions(argc, argv, options, error) || !checkOptions(options, error)) {
        std::fprintf(stderr, "bubble: %s\n", error.c_str());
        return 2;
    }
    // These commands exist to produce something: without a place to keep the record they
    // would run on and quietly lose it.
    const bool keepsRecord = options.command == "shot" || options.command == "sim" || options.command == "balance";
    // An empty dataDir skips both tests. The folder is made and probed before its record is tried,
    // and the first test to fail supplies the reason.
    if (keepsRecord && !options.dataDir.empty() &&
        (!checkDataDirWritable(options.dataDir, error) || !checkRecordFree(options.dataDir, error))) {
        std::fprintf(stderr, "bubble: %s\n", error.c_str());
        return 1;
    }
    return finishOutput(runCommand(options));
}
