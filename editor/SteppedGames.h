#pragma once
// SteppedGames: bot games played in the editor's own process, between its frames, for a
// build with neither processes nor threads (the page). Each work() puts the game's scene in the
// running place, plays it until the deadline and puts the editor back; each scene is paused
// while the other runs, so neither sees the other's touches, timers or actions. A game is
// played as `bubble sim` plays it: the same level files, persona, seed and time limit.

#include "bot/PlayBot.h"
#include "engine/base/Ref.h"
#include "engine/testing/Harness.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class Node;
class Scene;
}

class SteppedGames {
public:
    struct Game {
        std::string assetsDir; // the stored level files it plays (before the game's own assets)
        int level = 1;         // as the player sees it, 1-based
        std::string persona;
        unsigned seed = 1;
    };
    using Clock = std::chrono::steady_clock;

    explicit SteppedGames(std::vector<Game> games);
    // A game in progress ends here.
    ~SteppedGames();
    SteppedGames(const SteppedGames&) = delete;
    SteppedGames& operator=(const SteppedGames&) = delete;

    // Plays until `until`; true once every game is over (or cancelled). Nothing runs while a
    // scene switch is pending (the editor leaving for a test-play) or a finger is down.
    bool work(Clock::time_point until);
    void cancel();

    size_t total() const { return games_.size(); }
    size_t done() const { return next_ - (running_ ? 1 : 0); }
    bool cancelled() const { return cancelled_; }
    // The finished games' results, by game; `cameUp(i)` is false where the play screen did not.
    const std::vector<PlayBot::Result>& results() const { return results_; }
    bool cameUp(size_t i) const { return cameUp_[i]; }

private:
    struct Running;
    bool startNext();
    void finishRunning();
    // Plays the running game's frames until `until` or its end; true when it ended.
    bool play(Clock::time_point until);

    std::vector<Game> games_;
    std::vector<PlayBot::Result> results_;
    std::vector<bool> cameUp_;
    size_t next_ = 0;
    std::unique_ptr<Running> running_;
    eng::testing::Harness hand_{eng::testing::Harness::AsItStands{}};
    bool cancelled_ = false;
};
