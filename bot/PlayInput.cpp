#include "bot/PlayInput.h"

#include <cstdio>
#include <cstring>

namespace {
const char* const kNames[] = {"down", "move", "up", "back"};
} // namespace

void applyPlayInput(eng::testing::Harness& harness, const PlayInput& input) {
    switch (input.kind) {
    case PlayInput::Kind::DOWN: harness.touchDown(input.point); break;
    case PlayInput::Kind::MOVE: harness.touchMove(input.point); break;
    case PlayInput::Kind::UP: harness.touchUp(input.point); break;
    case PlayInput::Kind::BACK: harness.pressBack(); break;
    }
}

void replayPlayInputs(eng::testing::Harness& harness, const std::vector<PlayInput>& inputs, long frames) {
    size_t next = 0;
    for (long frame = 0; frame < frames; ++frame) {
        while (next < inputs.size() && inputs[next].frame <= frame) applyPlayInput(harness, inputs[next++]);
        harness.runFrames(1);
    }
}

std::string formatPlayInput(const PlayInput& input) {
    char line[96];
    std::snprintf(line, sizeof line, "%ld %s %.2f %.2f", input.frame, kNames[static_cast<int>(input.kind)],
                  input.point.x, input.point.y);
    return line;
}

bool parsePlayInput(const std::string& line, PlayInput& out) {
    long frame = 0;
    char kind[8] = {};
    float x = 0, y = 0;
    if (std::sscanf(line.c_str(), "%ld %7s %f %f", &frame, kind, &x, &y) != 4 || frame < 0) return false;
    for (int k = 0; k < 4; ++k)
        if (std::strcmp(kind, kNames[k]) == 0) {
            out = PlayInput{frame, static_cast<PlayInput::Kind>(k), eng::Vec2(x, y)};
            return true;
        }
    return false;
}
