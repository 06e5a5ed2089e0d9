/*
 * Applies recorded inputs to the running game and turns them to and from text. Replay feeds each
 * input to the event dispatcher ahead of its frame. The formatter and the parser share one table
 * of names, so a written line reads back as the same kind.
 */
#include "bot/PlayInput.h"

#include "engine/event/EventDispatcher.h"
#include "engine/platform/Director.h"

#include <cstdio>
#include <cstring>

namespace {
// Indexed by Kind, so the order must match the enum; parsing casts the index back.
const char* const kNames[] = {"down", "move", "up", "back"};
} // namespace

void applyPlayInput(const PlayInput& input) {
    constexpr int kFinger = 0;
    eng::EventDispatcher& events = *eng::Director::getInstance()->getEventDispatcher();
    switch (input.kind) {
    case PlayInput::Kind::DOWN: events.dispatchTouchBegan(kFinger, input.point); break;
    case PlayInput::Kind::MOVE: events.dispatchTouchMoved(kFinger, input.point); break;
    case PlayInput::Kind::UP: events.dispatchTouchEnded(kFinger, input.point); break;
    case PlayInput::Kind::BACK:
        events.dispatchKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
        events.dispatchKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
        break;
    }
}

void replayPlayInputs(eng::testing::Harness& harness, const std::vector<PlayInput>& inputs, long frames) {
    // This index only moves forward, so inputs must be sorted by frame; those at or beyond the
    // frame count are not given.
    size_t next = 0;
    for (long frame = 0; frame < frames; ++frame) {
        while (next < inputs.size() && inputs[next].frame <= frame) applyPlayInput(inputs[next++]);
        harness.runFrames(1);
    }
}

std::string formatPlayInput(const PlayInput& input) {
    char line[96];
    // Points keep two decimals: 12.3456 is written as 12.35.
    std::snprintf(line, sizeof line, "%ld %s %.2f %.2f", input.frame, kNames[static_cast<int>(input.kind)],
                  input.point.x, input.point.y);
    return line;
}

bool parsePlayInput(const std::string& line, PlayInput& out) {
    long frame = 0;
    char kind[8] = {};
    float x = 0, y = 0;
    // The width 7 leaves room for the terminator in the 8-byte buffer. On failure the output stays
    // untouched.
    if (std::sscanf(line.c_str(), "%ld %7s %f %f", &frame, kind, &x, &y) != 4 || frame < 0) return false;
    for (int k = 0; k < 4; ++k)
        if (std::strcmp(kind, kNames[k]) == 0) {
            out = PlayInput{frame, static_cast<PlayInput::Kind>(k), eng::Vec2(x, y)};
            return true;
        }
    return false;
}
