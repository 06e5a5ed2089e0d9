#include "app/Commands.h"

#include "app/BotGame.h"
#include "app/CommonOptions.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// A level without its grid would be an empty board that never ends; say so instead.
bool hasLevelFile(const Options& options) {
    applyCommonOptions(options);
    const std::string name = "maps/map_" + std::to_string(options.level) + ".kiv";
    const bool found = eng::FileUtils::getInstance()->isFileExist(name);
    eng::FileUtils::resetForTests();
    return found;
}

} // namespace

int runSimCommand(const Options& options) {
    if (options.level < 1 || options.level > 70) {
        std::fprintf(stderr, "bubble: sim needs --level N with N from 1 to 70\n");
        return 2;
    }
    if (!hasLevelFile(options)) {
        std::fprintf(stderr, "bubble: level %d has no level file (maps/map_%d.kiv); see bubble levels\n", options.level,
                     options.level);
        return 1;
    }
    std::vector<std::string> lines;
    double gameSeconds = 0;
    const auto started = std::chrono::steady_clock::now();
    const int runs = std::max(options.runs, 1);
    for (int run = 0; run < runs; ++run) {
        const unsigned seed = options.seed + static_cast<unsigned>(run);
        PlayBot::Result result;
        if (!playBotGame(options, seed, result)) {
            std::fprintf(stderr, "bubble: the play screen of level %d did not come up\n", options.level);
            return 1;
        }
        if (!result.finished) std::fprintf(stderr, "bubble: seed %u did not finish within %.0f s\n", seed, kBotGameLimitSeconds);
        gameSeconds += result.seconds;
        lines.push_back(PlayBot::toJson(result));
    }
    const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "bubble: %d game(s), %.1f game s in %.2f wall s: %.0f game s per wall s\n", runs,
                 gameSeconds, wallSeconds, gameSeconds / std::max(wallSeconds, 1e-9));
    if (options.json.empty()) {
        for (const std::string& line : lines) std::printf("%s\n", line.c_str());
        return 0;
    }
    std::ofstream out(options.json, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    out.flush();
    if (!out) {
        std::fprintf(stderr, "bubble: could not write '%s'\n", options.json.c_str());
        return 1;
    }
    return 0;
}
