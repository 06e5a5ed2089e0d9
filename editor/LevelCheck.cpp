/*
 * Plays the edited level with bots and gathers the results by part: strong, casual, and casual
 * with an open budget. start() writes stored copies of the levels into a temporary folder, then
 * queues either games in this process or worker processes, so once it succeeds just one of games_
 * and pool_ is set and the other methods branch on which. poll() or wait() ends in collect(),
 * which fills the three result lists once; they are empty before that. The destructor decides
 * whether the temporary folder goes.
 */
#include "editor/LevelCheck.h"

#include "editor/LevelFolder.h"
#include "editor/SettingsProposal.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Enough workers per part that the bar moves in steps of about a twentieth.
constexpr int kChunksPerPart = 7;

// mkdtemp overwrites the X's in the buffer it is given, so on success `pattern` itself holds the
// new folder's name. An empty string means failure.
std::string makeWorkDir() {
    std::string pattern = (fs::temp_directory_path() / "bubble-check-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : "";
}

} // namespace

std::unique_ptr<LevelCheck> LevelCheck::start(const EditedLevel& level, const LevelFolder& folder,
                                              const Request& request, std::string& problem) {
    // The constructor is private, which std::make_unique could not reach. Any early return below
    // destroys this object, and the destructor then removes the folder with whatever was written
    // so far, since problem_ is still empty.
    std::unique_ptr<LevelCheck> check(new LevelCheck());
    check->level_ = level;
    check->request_ = request;
    check->workDir_ = makeWorkDir();
    // The comma expression stores the reason and then yields null as the return value.
    if (check->workDir_.empty()) return problem = "no temporary folder for the check", nullptr;
    const fs::path work = check->workDir_;
    if (!folder.writeStoredCopy(level, (work / "level").string(), problem)) return nullptr;
    // Without a budget there is nothing to open, so the OPEN part is skipped in both branches
    // below.
    const bool open = level.hasBudget();
    if (open) {
        EditedLevel opened = level;
        opened.setBudget(openBudgetOf(level));
        if (!folder.writeStoredCopy(opened, (work / "open").string(), problem)) return nullptr;
    }

    const int games = std::max(1, request.games);
    if (request.program.empty()) {
        // All parts count up from the same first seed, so a casual game and its open-budget twin
        // differ only in the stored copy they read.
        std::vector<SteppedGames::Game> played;
        for (Part part : {STRONG, CASUAL, OPEN}) {
            if (part == OPEN && !open) continue;
            for (int i = 0; i < games; ++i) {
                played.push_back({(work / (part == OPEN ? "open" : "level")).string(), level.number,
                                  part == STRONG ? "strong" : "casual", request.firstSeed + static_cast<unsigned>(i)});
                // Here a job is a single game, so this list runs parallel to `played`; with
                // workers it has one entry per process instead.
                check->partOfJob_.push_back(part);
            }
        }
        check->games_ = std::make_unique<SteppedGames>(std::move(played));
        return check;
    }
    std::vector<WorkerPool::Job> jobs;
    // Rounds up so a part never needs more than seven workers: 20 games give 26 / 7 = 3 per
    // worker, hence six workers of 3 games and a last one of 2. With three parts that makes 21
    // steps of the bar.
    const int chunk = std::max(1, (games + kChunksPerPart - 1) / kChunksPerPart);
    for (Part part : {STRONG, CASUAL, OPEN}) {
        if (part == OPEN && !open) continue;
        for (int first = 0; first < games; first += chunk) {
            const int runs = std::min(chunk, games - first);
            // Part and first game together are unique, such as "2-6" for the open part from its
            // seventh game, so no two workers share a result or log file.
            const std::string name = std::to_string(part) + "-" + std::to_string(first);
            WorkerPool::Job job;
            job.argv = {request.program,
                        "sim",
                        "--level",
                        std::to_string(level.number),
                        "--seed",
                        std::to_string(request.firstSeed + static_cast<unsigned>(first)),
                        "--runs",
                        std::to_string(runs),
                        "--persona",
                        part == STRONG ? "strong" : "casual",
                        "--assets",
                        (work / (part == OPEN ? "open" : "level")).string(),
                        "--json",
                        (work / (name + ".json")).string()};
            job.logFile = (work / (name + ".log")).string();
            jobs.push_back(job);
            check->partOfJob_.push_back(part);
            // Pushed in step with partOfJob_, because collect() uses one index for both.
            check->resultOfJob_.push_back((work / (name + ".json")).string());
        }
    }
    check->pool_ = std::make_unique<WorkerPool>(std::move(jobs), request.jobs);
    check->pool_->poll();
    return check;
}

LevelCheck::~LevelCheck() {
    // Games and workers both use workDir_, so they are stopped before it is removed. Destroying
    // the stepped games also takes their search path into that folder away again.
    if (pool_) pool_->cancel();
    games_.reset();
    // A check whose workers failed keeps their logs for the designer to read.
    std::error_code ignored;
    if (!workDir_.empty() && (problem_.empty() || problem_ == "cancelled")) fs::remove_all(workDir_, ignored);
}

double LevelCheck::progress() const {
    const size_t total = pool_ ? pool_->total() : games_->total();
    const size_t done = pool_ ? pool_->done() : games_->done();
    // With nothing to play the check counts as complete, which also avoids dividing by zero.
    return total ? static_cast<double>(done) / static_cast<double>(total) : 1.0;
}

bool LevelCheck::poll() {
    if (games_) {
        // Cancelled games never reach the total, so a cancelled check has to pass here too or it
        // would be polled forever.
        if (!games_->cancelled() && games_->done() < games_->total()) return false;
    } else if (!pool_->poll()) {
        return false;
    }
    collect();
    return true;
}

void LevelCheck::work(std::chrono::steady_clock::time_point until) {
    if (games_) games_->work(until);
}

void LevelCheck::wait() {
    if (games_) {
        while (!games_->work(std::chrono::steady_clock::now() + std::chrono::seconds(1))) {
        }
    } else {
        pool_->wait();
    }
    // The caller can read the results straight after wait(); a later poll() finds them collected
    // and changes nothing.
    collect();
}

void LevelCheck::cancel() {
    if (games_) games_->cancel();
    else pool_->cancel();
    // The destructor compares against this exact text to remove the folder, and collected_ keeps a
    // later poll() from replacing it with a count of missing games.
    problem_ = "cancelled";
    collected_ = true;
}

void LevelCheck::collectStepped() {
    // The order must match the Part enum, whose values index this array.
    std::vector<PlayBot::Result>* parts[] = {&strong_, &casual_, &open_};
    int failed = 0;
    for (size_t i = 0; i < games_->total(); ++i) {
        if (!games_->cameUp(i)) {
            ++failed;
            continue;
        }
        // Games were queued by rising seed within each part, so the lists come out in seed order
        // without sorting.
        parts[partOfJob_[i]]->push_back(games_->results()[i]);
    }
    if (failed > 0)
        problem_ = std::to_string(failed) + " of " + std::to_string(games_->total()) + " games did not come up";
}

void LevelCheck::collect() {
    if (collected_) return;
    collected_ = true;
    if (games_) {
        collectStepped();
        return;
    }
    std::vector<PlayBot::Result>* parts[] = {&strong_, &casual_, &open_};
    int failed = 0;
    for (size_t i = 0; i < resultOfJob_.size(); ++i) {
        std::vector<PlayBot::Result> results = readSimResults(resultOfJob_[i]);
        // A worker that stopped early (a game over the time limit) still wrote what it played.
        if (results.empty()) ++failed;
        // Results of a part's workers are appended to one list, so a failed worker leaves it
        // shorter but the other games still count.
        std::vector<PlayBot::Result>& into = *parts[partOfJob_[i]];
        into.insert(into.end(), results.begin(), results.end());
    }
    for (auto* part : parts)
        std::sort(part->begin(), part->end(), [](const auto& a, const auto& b) { return a.seed < b.seed; });
    if (failed > 0)
        problem_ = std::to_string(failed) + " of " + std::to_string(resultOfJob_.size()) +
                   " workers gave no result (see " + workDir_ + ")";
}
