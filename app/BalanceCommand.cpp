// `bubble balance`: both personas play every level of the range on the tuning seeds (1…runs,
// or --seeds) and on the held-out seeds (--holdout) in parallel processes; the numbers go to
// balance.csv and balance.md and the difficulty curve to balance.png in the output folder, and
// every target of the curve the levels miss is named and fails the command.

#include "app/Commands.h"

#include "app/BalanceChart.h"
#include "app/BalanceRunner.h"
#include "app/BalanceTable.h"
#include "app/BalanceTargets.h"
#include "app/CommonOptions.h"
#include "app/LevelDescription.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "gameplay/level/LevelData.h"
#include "screens/GameSingletons.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <tuple>

namespace {

// The cap on a part's size, whatever the number of games and processes.
constexpr int kMostGamesPerPart = 10;
// The same two words are the keys under which runBalanceCommand looks up the games, so a change
// here must be made there too.
const char* const kPersonas[] = {"strong", "casual"};
// The exit status when the run went well but the levels miss targets of the curve.
constexpr int kTargetsMissedStatus = 3;

// What the level table says of each level in the range, and which ones have no file.
std::vector<BalanceRow> describeLevels(const Options& options) {
    applyCommonOptions(options);
    std::vector<BalanceRow> rows;
    LevelData* level = LevelData::getInstance();
    // Off only while the levels are probed; what is wrong with a level is kept in its row instead.
    eng::setLogEnabled(false);
    for (int n = options.levelsFrom; n <= options.levelsTo; ++n) {
        BalanceRow row;
        row.level = n;
        const std::string grid = "maps/map_" + std::to_string(n) + ".kiv";
        if (!eng::FileUtils::getInstance()->isFileExist(grid)) {
            // runBalanceCommand recognises this problem and the next by their opening words, "no
            // level file" and "does not load", to choose the exit status. Reword them in both
            // places.
            row.problem = "no level file (" + grid + ")";
        } else if (std::string problem = levelGridProblem(n); !problem.empty()) {
            row.problem = "does not load: " + problem;
        } else {
            // The level table counts from 0 while rows and file names count from 1. This comes
            // after both checks, so a level that does not load keeps the row's default mode, goal
            // and scores.
            level->setLevel(n - 1);
            row.mode = levelModeName(level->getLevelType());
            row.goal = levelGoalName(level->getLevelRequirement());
            row.budget = levelBudget(*level);
            row.minScore = level->getMinimunScore();
            row.threeStarScore = level->getScoreToEarnThreeStars();
        }
        // Each level gets a row, with or without a problem, so level L is at index L - levelsFrom;
        // the handling of failed parts relies on that.
        rows.push_back(row);
    }
    eng::setLogEnabled(true);
    // The children start from a clean process state.
    resetGameSingletons();
    eng::FileUtils::resetForTests();
    return rows;
}

// Splits the games into parts by level, persona and seed set, each with its own result and log
// file. Levels with a problem get no part.
std::vector<BalancePart> planParts(const std::vector<BalanceRow>& rows, const SeedRange& tuning,
                                   const SeedRange& heldOut, int jobs, const std::string& folder) {
    int playable = 0;
    for (const BalanceRow& row : rows) playable += row.problem.empty() ? 1 : 0;
    // Small parts keep every process busy to the end; not so small that starting them costs.
    const int total = playable * 2 * (tuning.count() + heldOut.count());
    // About three parts per process, within 1 to 10 games. Three levels on 20 seeds with 8 jobs
    // are 3 * 2 * 20 = 120 games, and 120 / 24 = 5 per part; 50 levels on 100 seeds would give 416
    // and are held at 10.
    const int perPart = std::clamp(total / std::max(1, 3 * jobs), 1, kMostGamesPerPart);
    std::vector<BalancePart> parts;
    for (const BalanceRow& row : rows) {
        if (!row.problem.empty()) continue;
        for (const char* persona : kPersonas)
            for (const SeedRange* seeds : {&tuning, &heldOut})
                for (long long first = seeds->first; first <= static_cast<long long>(seeds->last); first += perPart) {
                    BalancePart part;
                    part.level = row.level;
                    part.persona = persona;
                    part.firstSeed = static_cast<unsigned>(first);
                    // The last part takes what is left: seeds 1-25 in tens become 10, 10 and 5
                    // games.
                    part.games = static_cast<int>(std::min<long long>(perPart, seeds->last - first + 1));
                    part.heldOut = seeds == &heldOut;
                    const std::string name =
                        folder + std::to_string(row.level) + "_" + persona + "_" + std::to_string(first);
                    part.resultFile = name + ".json";
                    part.logFile = name + ".log";
                    parts.push_back(part);
                }
    }
    return parts;
}

SeedRange tuningSeeds(const Options& options) {
    // An explicit seed range wins over the number of runs; a run count of 0 or less means the
    // default.
    if (options.seedsTo >= options.seedsFrom) return {options.seedsFrom, options.seedsTo};
    return {1, static_cast<unsigned>(options.runs > 0 ? options.runs : kDefaultBalanceRuns)};
}

// The last line a child wrote, as the reason its part failed.
std::string lastLine(const std::string& file) {
    std::ifstream in(file);
    std::string line, last;
    // Only lines with the program's own "bubble: " prefix count, and the 8 characters of it are
    // cut off. A log that cannot be opened yields no line and so the general reason.
    while (std::getline(in, line))
        if (!line.empty() && line.rfind("bubble: ", 0) == 0) last = line.substr(8);
    return last.empty() ? "its process failed" : last;
}

// "level 7", or "levels 7-9, 12" for sorted level numbers.
std::string levelList(const std::vector<int>& levels) {
    std::string text;
    for (size_t i = 0; i < levels.size();) {
        // Stretches the run while the numbers follow one another. For 7, 8, 9, 12 the first pass
        // ends at index 2 and writes "7-9", the second starts at 12 and writes ", 12".
        size_t last = i;
        while (last + 1 < levels.size() && levels[last + 1] == levels[last] + 1) ++last;
        char range[32];
        if (last > i) std::snprintf(range, sizeof range, "%s%d-%d", text.empty() ? "" : ", ", levels[i], levels[last]);
        else std::snprintf(range, sizeof range, "%s%d", text.empty() ? "" : ", ", levels[i]);
        text += range;
        i = last + 1;
    }
    // Put in front at the end, because the loop takes an empty text as the sign that no comma is
    // needed.
    text.insert(0, levels.size() == 1 ? "level " : "levels ");
    return text;
}

// Every missed target on stderr, one line each; how many there were.
int reportMissedTargets(const std::vector<BalanceRow>& rows, const SeedRange& tuning, const SeedRange& heldOut) {
    int missed = 0;
    for (bool held : {false, true}) {
        const std::string seeds = (held ? "held-out seeds " : "tuning seeds ") + (held ? heldOut : tuning).text();
        for (const BalanceRow& row : rows)
            for (const std::string& target : (held ? row.heldOut : row.tuning).missedTargets) {
                std::fprintf(stderr, "bubble: target missed: level %d, %s: %s\n", row.level, seeds.c_str(), target.c_str());
                ++missed;
            }
        // The final stretch is judged over its levels together, so its miss is in no row's list
        // and counts once per seed set.
        if (const std::string stretch = finalStretchMiss(rows, held); !stretch.empty()) {
            std::fprintf(stderr, "bubble: target missed: %s: %s\n", seeds.c_str(), stretch.c_str());
            ++missed;
        }
    }
    if (missed > 0) std::fprintf(stderr, "bubble: %d target(s) of the difficulty curve missed\n", missed);
    return missed;
}

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
    // Flushed before the state is read, so that a write error still in the buffer, such as a full
    // disk, turns up in the result.
    out.flush();
    return static_cast<bool>(out);
}

} // namespace

// Plans the parts, has them played, gathers their files into rows, checks the targets and writes
// the three outputs. Returns 1 when a folder, file, level or part failed, 3 when only targets were
// missed, else 0.
int runBalanceCommand(const Options& options) {
    const SeedRange tuning = tuningSeeds(options);
    const SeedRange heldOut{options.holdoutFrom, options.holdoutTo};
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of one process.
    const int jobs = options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const std::string outDir = options.out.empty() ? "balance" : options.out;
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    // The slash at the end matters: planParts appends file names to this string directly.
    const std::string partsDir = (std::filesystem::path(outDir) / "parts").string() + "/";
    // Clears what an earlier run left, so no old result is read as a new one. It must come first
    // for another reason too: create_directories returns false for a folder that already exists.
    std::filesystem::remove_all(partsDir, ec);
    if (!std::filesystem::create_directories(partsDir, ec)) {
        std::fprintf(stderr, "bubble: cannot make the folder '%s'\n", partsDir.c_str());
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<BalanceRow> rows = describeLevels(options);
    const std::vector<BalancePart> parts = planParts(rows, tuning, heldOut, jobs, partsDir);
    // The returned exit statuses are not used; a part is judged below by whether its file holds
    // all its games.
    runBalanceParts(options, parts, jobs);

    // By level, persona and whether held out.
    std::map<std::tuple<int, std::string, bool>, std::vector<PlayBot::Result>> games;
    int failedParts = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        std::vector<PlayBot::Result> results = readSimResults(parts[i].resultFile);
        if (static_cast<int>(results.size()) != parts[i].games) {
            // A part without all its games makes the level's numbers meaningless.
            ++failedParts;
            BalanceRow& row = rows[static_cast<size_t>(parts[i].level - options.levelsFrom)];
            // The first failure of a level names its problem; later failed parts only add to the
            // count. The log is read now because the folder is deleted further down.
            if (row.problem.empty()) row.problem = parts[i].persona + " games failed: " + lastLine(parts[i].logFile);
            continue;
        }
        auto& list = games[{parts[i].level, parts[i].persona, parts[i].heldOut}];
        list.insert(list.end(), results.begin(), results.end());
    }
    for (BalanceRow& row : rows) {
        // One failed part leaves all four sets of the level at their defaults, even where other
        // parts of it came back whole.
        if (!row.problem.empty()) continue;
        row.tuning.strong = summarise(games[{row.level, "strong", false}]);
        row.tuning.casual = summarise(games[{row.level, "casual", false}]);
        // Without held-out seeds the lookup creates an empty list, and summarise is given no
        // games.
        row.heldOut.strong = summarise(games[{row.level, "strong", true}]);
        row.heldOut.casual = summarise(games[{row.level, "casual", true}]);
    }
    // Needs the summaries above, and must run before the tables and the final report, which read
    // the lists of missed targets it fills.
    checkBalanceTargets(rows);
    std::filesystem::remove_all(partsDir, ec);

    const std::filesystem::path folder(outDir);
    std::string reason;
    if (!writeText((folder / "balance.csv").string(), balanceCsv(rows)) ||
        !writeText((folder / "balance.md").string(),
                   balanceMarkdown(rows, tuning, heldOut, targetSummaryMarkdown(rows, tuning, heldOut)))) {
        std::fprintf(stderr, "bubble: cannot write the table into '%s'\n", outDir.c_str());
        return 1;
    }
    if (!writeBalanceChart(rows, (folder / "balance.png").string(), reason)) {
        std::fprintf(stderr, "bubble: %s\n", reason.c_str());
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("balance: levels %d-%d, tuning seeds %s, held-out seeds %s, on %d processes in %.1f s: "
                "%s/balance.{csv,md,png}\n",
                options.levelsFrom, options.levelsTo, tuning.text().c_str(), heldOut.text().c_str(), jobs, seconds,
                outDir.c_str());
    // A level without its file is only noted (the game never offers it); a damaged one fails.
    int damaged = 0;
    std::vector<int> withoutFile;
    for (const BalanceRow& row : rows) {
        if (row.problem.empty()) continue;
        // Rows with failed games are printed below as well but not counted as damaged; failedParts
        // accounts for them.
        if (row.problem.rfind("no level file", 0) == 0) {
            withoutFile.push_back(row.level);
            continue;
        }
        std::fprintf(stderr, "bubble: level %d not played: %s\n", row.level, row.problem.c_str());
        if (row.problem.rfind("does not load", 0) == 0) ++damaged;
    }
    if (!withoutFile.empty())
        std::fprintf(stderr, "bubble: %s not played: no level file\n", levelList(withoutFile).c_str());
    // Damaged levels and failed parts come before the targets, so an incomplete run returns 1 and
    // reports no misses on stderr. The output files are already written by then.
    if (damaged > 0) return 1;
    if (failedParts > 0) {
        std::fprintf(stderr, "bubble: %d of %zu parts failed\n", failedParts, parts.size());
        return 1;
    }
    return reportMissedTargets(rows, tuning, heldOut) > 0 ? kTargetsMissedStatus : 0;
}
