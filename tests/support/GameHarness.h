#pragma once
// GameHarness: the engine's Harness plus the game around it. Every game singleton starts
// afresh (and is forgotten again at the end), and the game talks to a RecordingHost that the
// test reads and scripts through host().

#include "engine/testing/Harness.h"
#include "platform/RecordingHost.h"

namespace eng {
class AudioSilentEngine;
}

class GameHarness : public eng::testing::Harness {
public:
    GameHarness();
    ~GameHarness() override;

    // The host the game talks to during this test.
    RecordingHost& host() { return host_; }
    // The silent audio engine the harness installed: which sounds the game asked for.
    eng::AudioSilentEngine* audio() const;
    // Drops the game's singletons, as a restart of the game would (the store stays).
    void restartGame();

private:
    RecordingHost host_;
};
