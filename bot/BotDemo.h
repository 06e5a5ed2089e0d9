#pragma once
// BotDemo: the bot plays the game as a player meets it, level after level: the map opens the
// level's briefing, a moment to read it, start, the loading screen, the bot's play up to the
// result, a moment on the result, then the next level's briefing with the hearts refilled.
// The host runs the frames: beforeFrame() gives the inputs of the frame about to run, so the
// same demo runs on a harness, in a window or in a browser page, one frame at a time.
// It starts on the running game whose map opens the first level's briefing (the app's start
// level), on a record the demo may spend; it turns the tutorial off.

#include "bot/PlayBot.h"

#include <functional>
#include <memory>
#include <string>

class GameLayer;

class BotDemo {
public:
    struct Timing {
        double briefingSeconds = 1.5; // the briefing stays up this long before start
        double resultSeconds = 3;     // and the result panel this long before the next level
        double playLimitSeconds = 600; // of virtual play; the first level takes the bot far less
    };
    // A level played to its end (or its time limit), or the demo stopped with a reason.
    struct Event {
        bool stopped = false;
        std::string reason;
        PlayBot::Result result;
    };
    using Listener = std::function<void(const Event&)>;

    // `levelIndex` 0-69; the first level's game is seeded with `seed`, each next one with one more.
    BotDemo(int levelIndex, unsigned seed, const Timing& timing);
    ~BotDemo();
    BotDemo(const BotDemo&) = delete;
    BotDemo& operator=(const BotDemo&) = delete;

    void setListener(Listener listener) { listener_ = std::move(listener); }
    // The seed of the next level to start; each one after it gets one more.
    void setSeed(unsigned seed) { seed_ = seed; }
    // Gives the inputs of the frame about to run; call it once before every frame.
    void beforeFrame();
    bool stopped() const { return phase_ == Phase::STOPPED; }
    int levelsPlayed() const { return levelsPlayed_; }

private:
    enum class Phase { WAIT_BRIEFING, READ_BRIEFING, RELEASE_START, WAIT_PLAY, PLAY, SHOW_RESULT, STOPPED };
    // Acts on the current phase; true when the next phase acts before the same frame too.
    bool act();
    bool waitedTooLong();
    void stop(const std::string& reason);
    void nextLevel();

    Timing timing_;
    int level_;     // 0-69
    unsigned seed_;
    Phase phase_ = Phase::WAIT_BRIEFING;
    long framesLeft_ = 0; // of the phase's wait
    eng::Vec2 startPoint_;
    GameLayer* layer_ = nullptr;
    std::unique_ptr<PlayBot> bot_;
    Listener listener_;
    int levelsPlayed_ = 0;
};
