#pragma once
// LevelCheck: both bot personas play the edited level, K games each, on a stored copy of the
// levels that holds the edited one; the casual persona also plays the same seeds with an open
// budget, which the settings proposal reads. The games run in worker processes of `bubble sim`
// when a program is given, else in this process between the editor's frames (work()). It runs
// in the background: poll() once a frame, progress() for the bar, cancel() to stop.

#include "bot/GameStats.h"
#include "editor/EditedLevel.h"
#include "editor/SteppedGames.h"
#include "editor/WorkerPool.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class LevelFolder;

class LevelCheck {
public:
    struct Request {
        std::string program; // the `bubble` executable the workers run; empty: games in this process
        int games = 20;      // per persona
        unsigned firstSeed = 1;
        int jobs = 4;
    };

    // Null with a reason when the copies could not be written.
    static std::unique_ptr<LevelCheck> start(const EditedLevel& level, const LevelFolder& folder, const Request& request,
                                             std::string& problem);
    ~LevelCheck();

    // True once every game has come back (or the check was cancelled). Plays nothing itself.
    bool poll();
    // In-process games: plays them until `until`, from outside the editor's frames.
    void work(std::chrono::steady_clock::time_point until);
    void wait();
    void cancel();
    bool cancelled() const { return pool_ ? pool_->cancelled() : games_->cancelled(); }
    // 0-1 of the workers done.
    double progress() const;

    // Once finished: the games of each part, their numbers, and "" or why some are missing.
    const std::vector<PlayBot::Result>& strongGames() const { return strong_; }
    const std::vector<PlayBot::Result>& casualGames() const { return casual_; }
    const std::vector<PlayBot::Result>& openBudgetGames() const { return open_; }
    PersonaStats strongStats() const { return summarise(strong_); }
    PersonaStats casualStats() const { return summarise(casual_); }
    const std::string& problem() const { return problem_; }
    const EditedLevel& level() const { return level_; }
    const Request& request() const { return request_; }

private:
    enum Part { STRONG, CASUAL, OPEN };
    LevelCheck() = default;
    void collect();
    void collectStepped();

    EditedLevel level_;
    Request request_;
    std::string workDir_;
    std::unique_ptr<WorkerPool> pool_;   // worker processes, or
    std::unique_ptr<SteppedGames> games_; // games in this process
    std::vector<Part> partOfJob_;
    std::vector<std::string> resultOfJob_;
    std::vector<PlayBot::Result> strong_, casual_, open_;
    std::string problem_;
    bool collected_ = false;
};
