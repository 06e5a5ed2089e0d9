/*
 * Lets the bot play one level several times with consecutive seeds and puts out one JSON line per
 * game, to standard output or to a file. Messages and the speed summary go to standard error, so
 * the results can be piped. Lines are collected first and written after the last game; if a play
 * screen fails to come up, the command ends with none written.
 */
#include "app/Commands.h"

#include "app/BotGame.h"
#include "app/CommonOptions.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>


int runSimCommand(const Options& options) {
    if (options.level < 1 || options.level > 70) {
        std::fprintf(stderr, "bubble: sim needs --level N with N from 1 to 70\n");
        return 2;
    }
    if (const std::string problem = unplayableLevelReason(options); !problem.empty()) {
        std::fprintf(stderr, "bubble: %s\n", problem.c_str());
        return 1;
    }
    std::vector<std::string> lines;
    int unfinished = 0;
    double gameSeconds = 0;
    const auto started = std::chrono::steady_clock::now();
    // Zero or negative counts still play one game.
    const int runs = std::max(options.runs, 1);
    for (int run = 0; run < runs; ++run) {
        // Seed 7 with 3 runs plays 7, 8 and 9, so a single game can be repeated later by giving
        // its own seed and one run.
        const unsigned seed = options.seed + static_cast<unsigned>(run);
        PlayBot::Result result;
        if (!playBotGame(options, seed, result)) {
            std::fprintf(stderr, "bubble: the play screen of level %d did not come up\n", options.level);
            return 1;
        }
        if (!result.finished) {
            std::fprintf(stderr, "bubble: seed %u did not finish within %.0f game seconds (%d shots)\n", seed,
                         botGameLimitSeconds(options), result.shots);
            ++unfinished;
        }
        gameSeconds += result.seconds;
        lines.push_back(PlayBot::toJson(result));
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The lower bound on the wall time keeps the division from hitting zero.
    std::fprintf(stderr, "bubble: %d game(s), %.1f game s in %.2f wall s: %.0f game s per wall s\n", runs,
                 gameSeconds, wallSeconds, gameSeconds / std::max(wallSeconds, 1e-9));
    if (options.json.empty()) {
        for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    } else {
        std::ofstream out(options.json, std::ios::trunc);
        for (const std::string& line : lines) out << line << '\n';
        out.flush();
        // Tested after the flush, so a full disk shows up here too. A file that could not be
        // opened also ends here, because the stream stays failed through the writes.
        if (!out) {
            std::fprintf(stderr, "bubble: could not write '%s'\n", options.json.c_str());
            return 1;
        }
    }
    // The results are written all the same: a balance run counts such games as lost.
    if (unfinished > 0) {
        std::fprintf(stderr, "bubble: %d of %d game(s) of level %d did not finish\n", unfinished, runs, options.level);
        return 1;
    }
    return 0;
}
