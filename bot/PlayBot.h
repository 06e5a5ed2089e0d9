#pragma once
// PlayBot: plays the level on the running play screen the way a player would — through the
// harness's touches and taps only. It reads the board to choose a shot: for each of a fan of
// aim points it asks the play layer for the trail, then rates where the bubble would land
// (a group it completes, bubbles it would touch); it swaps in the next bubble when that one
// rates clearly better, and declines every offer with the back key. Its persona sets how fine
// it looks, how well its hand aims and how long it thinks. Same persona and seed, same game.
// It plays a frame at a time (step, for a host that runs the frames itself) or a whole level
// on a harness (play, a loop over the same steps).

#include "engine/base/Geometry.h"
#include "engine/testing/Harness.h"
#include "bot/BotPersona.h"
#include "bot/PlayInput.h"

#include <random>

#include <string>
#include <vector>

class GameLayer;

class PlayBot {
public:
    struct Result {
        int level = 0; // as the player sees it, 1-based
        unsigned seed = 0;
        bool won = false;
        int score = 0;
        int passScore = 0; // while still playing: what the pass test saw, before falling bubbles and end bonus
        int stars = 0;
        int shots = 0;
        double seconds = 0; // of play, from the first moment a shot was possible
        int maxCombo = 0;
        bool finished = false; // the result panel came up within the time allowed
        std::string persona;
    };

    // The hand's errors and pauses come from `seed` (the game's own chance stays with rand()).
    explicit PlayBot(const BotPersona& persona = BotPersona::strong(), unsigned seed = 1);
    // As above; play() runs its frames on `harness` (without one it plays nothing).
    explicit PlayBot(eng::testing::Harness& harness, const BotPersona& persona = BotPersona::strong(),
                     unsigned seed = 1);

    // Plays `layer` (already on the running scene) until its result panel, or `limitSeconds`.
    Result play(GameLayer* layer, double limitSeconds = 900);
    // Gives the inputs of the frame about to run on `layer`; the caller then runs exactly one
    // frame. False, with nothing given, once the result panel is up or `limitFrames` frames
    // have run: the game is over for the bot.
    bool step(GameLayer* layer, long limitFrames);
    // The game so far, as play() ends it.
    Result result(GameLayer* layer) const;
    // Every input given, by frame; replaying them gives the same game.
    const std::vector<PlayInput>& inputs() const { return inputs_; }
    long frames() const { return frame_; }

    // The result as one JSON object on one line.
    static std::string toJson(const Result& result);

private:
    // One ray of the fan: where the finger goes and where the trail meets the board.
    struct Aim {
        float degrees = 0; // from straight up, clockwise
        eng::Vec2 target;
        eng::Vec2 end;
        size_t trailPoints = 0;
        bool reachesBoard = true; // false: the trail runs out before it meets a bubble
    };
    // A touch point along `direction` from the launcher that aims rather than pressing a button.
    static bool aimPointOnRay(GameLayer* layer, const eng::Vec2& direction, eng::Vec2& point);
    // The rays that reach the board; their trails do not depend on the bubble, so both bubbles
    // of the queue are rated on one fan.
    std::vector<Aim> aimFan(GameLayer* layer) const;
    // Where the finger really goes for the chosen aim: off by the hand's error.
    eng::Vec2 handAim(GameLayer* layer, const Aim& aim);
    // Spread like a bell with a standard deviation of 1, never past ±3.
    float handNoise();
    bool hasThought();
    long thinkFrames();
    struct Choice {
        const Aim* aim = nullptr;
        float value = -1e9f;
    };
    Choice bestShotFor(GameLayer* layer, const std::vector<Aim>& fan, int bubbleIndex) const;
    float rateLanding(GameLayer* layer, const eng::Vec2& end, int bubbleIndex) const;
    // A turn that spans frames: the finger put down on the swap button or to aim is lifted on
    // the next frame.
    enum class Pending { NONE, SWAP_UP, SHOT_UP };
    void decide(GameLayer* layer);
    void finishTurn(GameLayer* layer);
    void give(PlayInput::Kind kind, const eng::Vec2& point = eng::Vec2::ZERO);

    eng::testing::Harness* harness_ = nullptr;
    BotPersona persona_;
    std::mt19937 hand_;
    long readyFrame_ = -1; // when the bot may shoot after it has thought
    std::vector<PlayInput> inputs_;
    long frame_ = 0;
    long firstPlayFrame_ = -1;
    int passScore_ = 0;
    int shots_ = 0;
    Pending pending_ = Pending::NONE;
    eng::Vec2 swapButton_;
    Aim chosen_;        // the aim of a shot waiting for its swap to finish
    bool shotAfterSwap_ = false;
    eng::Vec2 target_;  // where the aiming finger is, until it lifts
};
