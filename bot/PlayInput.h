#pragma once
// PlayInput: one input given to the play screen at a frame (counted from the moment the play
// scene is shown): a finger down, move or up at a point, or the back key. A list of them with
// the seed replays a game exactly; the text form is one input per line, "<frame> <kind> x y".

#include "engine/base/Geometry.h"
#include "engine/testing/Harness.h"

#include <string>
#include <vector>

struct PlayInput {
    enum class Kind { DOWN, MOVE, UP, BACK };
    long frame = 0;
    Kind kind = Kind::DOWN;
    eng::Vec2 point;
};

// Gives the input to the running game now, as the first finger or the back key.
void applyPlayInput(const PlayInput& input);
// Runs `frames` frames, giving each input before the frame it belongs to.
void replayPlayInputs(eng::testing::Harness& harness, const std::vector<PlayInput>& inputs, long frames);

std::string formatPlayInput(const PlayInput& input);
// False for a line that is not an input.
bool parsePlayInput(const std::string& line, PlayInput& out);
