#pragma once
// PlayBot: plays the level on the running play screen the way a player would — through the
// harness's touches and taps only. It reads the board to choose a shot: for each of a fan of
// aim points it asks the play layer for the trail, then rates where the bubble would land
// (a group it completes, bubbles it would touch); it swaps in the next bubble when that one
// rates clearly better, and declines every offer with the back key. Same seed, same game.

#include "engine/base/Geometry.h"
#include "engine/testing/Harness.h"
#include "gameplay/play/bot/PlayInput.h"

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
        int stars = 0;
        int shots = 0;
        double seconds = 0; // of play, from the first moment a shot was possible
        int maxCombo = 0;
        bool finished = false; // the result panel came up within the time allowed
    };

    explicit PlayBot(eng::testing::Harness& harness) : harness_(harness) {}

    // Plays `layer` (already on the running scene) until its result panel, or `limitSeconds`.
    Result play(GameLayer* layer, double limitSeconds = 900);
    // Every input given, by frame; replaying them gives the same game.
    const std::vector<PlayInput>& inputs() const { return inputs_; }
    long frames() const { return frame_; }

    // The result as one JSON object on one line.
    static std::string toJson(const Result& result);

private:
    struct Choice {
        eng::Vec2 target;
        float value = -1e9f;
    };
    // One ray of the fan: where the finger goes and where the trail meets the board.
    struct Aim {
        eng::Vec2 target;
        eng::Vec2 end;
        size_t trailPoints = 0;
    };
    // A touch point along `direction` from the launcher that aims rather than pressing a button.
    static bool aimPointOnRay(GameLayer* layer, const eng::Vec2& direction, eng::Vec2& point);
    // The rays that reach the board; their trails do not depend on the bubble, so both bubbles
    // of the queue are rated on one fan.
    static std::vector<Aim> aimFan(GameLayer* layer);
    Choice bestShotFor(GameLayer* layer, const std::vector<Aim>& fan, int bubbleIndex) const;
    float rateLanding(GameLayer* layer, const eng::Vec2& end, int bubbleIndex) const;
    void shoot(const eng::Vec2& target);
    void give(PlayInput::Kind kind, const eng::Vec2& point = eng::Vec2::ZERO);
    void nextFrame();

    eng::testing::Harness& harness_;
    std::vector<PlayInput> inputs_;
    long frame_ = 0;
    int shots_ = 0;
};
