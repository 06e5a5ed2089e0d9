/*
 * Checks that level, seed and inputs together determine a game. One test replays a recording from
 * a text file; the other lets the bot play, then feeds its inputs to a second harness. Both
 * compare the end state as text from describePlayState, after running exactly as many frames as
 * the first game took.
 */
#include "PlayFixture.h"

#include "bot/PlayBot.h"
#include "bot/PlayInput.h"
#include "bot/PlaySession.h"
#include "bot/PlayStateHash.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>

namespace {

// A recorded game: fixture level, seed, how many frames it ran, the inputs and the end state.
struct Recording {
    std::string level;
    unsigned seed = 0;
    long frames = 0;
    std::string endState;
    std::vector<PlayInput> inputs;
};

const std::string kRecordingFile = std::string(BUBBLE_TEST_DIR) + "/fixtures/replay_rally.txt";

// Each header is recognised by its prefix at position 0, and substr skips that prefix, 6
// characters for "level ". Other lines count as inputs if they parse and are passed over if not. A
// missing file leaves level empty and frames 0, so the result is false.
bool readRecording(const std::string& path, Recording& out) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        PlayInput input;
        if (line.rfind("level ", 0) == 0) out.level = line.substr(6);
        else if (line.rfind("seed ", 0) == 0) out.seed = static_cast<unsigned>(std::stoul(line.substr(5)));
        else if (line.rfind("frames ", 0) == 0) out.frames = std::stol(line.substr(7));
        else if (line.rfind("end ", 0) == 0) out.endState = line.substr(4);
        else if (parsePlayInput(line, input)) out.inputs.push_back(input);
    }
    return !out.level.empty() && out.frames > 0;
}

using PlayReplayTest = PlayFixture;

TEST_F(PlayReplayTest, ARecordedGameReplaysToTheSameEndState) {
    Recording recording;
    ASSERT_TRUE(readRecording(kRecordingFile, recording)) << kRecordingFile;
    storeLevel(readLevel(recording.level));
    layer = PlaySession::open(harness, kLevelIndex, -1, recording.seed);
    ASSERT_NE(layer, nullptr);
    replayPlayInputs(harness, recording.inputs, recording.frames);
    const std::string actual = describePlayState(layer);
    EXPECT_EQ(hashPlayState(actual), hashPlayState(recording.endState))
        << "expected: " << recording.endState << "\n  actual: " << actual;
    EXPECT_EQ(layer->getGameState(), GAME_STATE_RESULT) << "the recording plays the level to its end";
}

TEST(PlayReplay, TheBotsOwnGameReplaysFromItsInputs) {
    const LevelSource rally = PlayFixture::readLevel("rally");
    std::string played;
    std::vector<PlayInput> inputs;
    long frames = 0;
    {
        // This harness lives only in the inner block, so it is gone before the second one is
        // built; what the replay needs is copied out first.
        GameHarness harness;
        PlayFixture::storeLevelIn(harness, rally);
        GameLayer* layer = PlaySession::open(harness, PlayFixture::kLevelIndex, -1, 5);
        ASSERT_NE(layer, nullptr);
        PlayBot bot(harness);
        bot.play(layer, 120);
        EXPECT_TRUE(layer->getGameState() == GAME_STATE_RESULT);
        played = describePlayState(layer);
        inputs = bot.inputs();
        frames = bot.frames();
    }
    GameHarness harness;
    PlayFixture::storeLevelIn(harness, rally);
    // Must use the same seed as the bot's game, or the replay would meet different bubbles.
    GameLayer* layer = PlaySession::open(harness, PlayFixture::kLevelIndex, -1, 5);
    replayPlayInputs(harness, inputs, frames);
    EXPECT_EQ(describePlayState(layer), played);
    // Keeps a game with hardly any input from passing as a replay.
    EXPECT_GT(inputs.size(), 10u);

    // Refreshes the recording the other test replays.
    if (std::getenv("BUBBLE_WRITE_REPLAY")) {
        // The prefixes must match those in readRecording, and the level and seed written here must
        // match the ones played above. The end state has to stay on one line, because it is read
        // back with a single getline.
        std::ofstream out(kRecordingFile, std::ios::trunc);
        out << "level rally\nseed 5\nframes " << frames << "\nend " << played << "\n";
        for (const PlayInput& input : inputs) out << formatPlayInput(input) << "\n";
    }
}

} // namespace
