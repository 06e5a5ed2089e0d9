/*
 * Runs the same requests through two audio engines: a silent one that records them, and the SDL
 * one on a dummy driver or with no usable driver at all. Both look files up through FileUtils, so
 * the fixture generates its sounds in a temporary folder and makes that the only search path. The
 * current engine, FileUtils and the SDL driver variable are shared by the whole process, so each
 * is put back after use. The driver has to be chosen before an SDL engine is made.
 */
#include "engine/base/Log.h"
#include "engine/platform/AudioSdlEngine.h"
#include "engine/platform/AudioSilentEngine.h"
#include "engine/platform/FileUtils.h"
#include "tests/engine/PlatformTempDir.h"

#include <SDL.h>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

using eng::AudioEngine;
using eng::AudioSdlEngine;
using eng::AudioSilentEngine;
using eng::FileUtils;

namespace {
// A short mono 16-bit sine tone as a RIFF/WAVE file.
std::string toneWav(double seconds) {
    // For 0.2 s this gives 4410 samples, so 8820 data bytes and a RIFF size of 8856: the 36 header
    // bytes after the size field, plus the data.
    const uint32_t rate = 22050;
    const uint32_t samples = static_cast<uint32_t>(rate * seconds);
    std::string out;
    // WAV numbers are little-endian; shifting the bytes out one by one gives that order on any
    // host.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i)); };
    auto u16 = [&](uint16_t v) { out += static_cast<char>(v); out += static_cast<char>(v >> 8); };
    out += "RIFF";
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    // Format chunk of 16 bytes: PCM, one channel, sample rate, bytes per second, 2 bytes per
    // sample frame, 16 bits.
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out += "data";
    u32(samples * 2);
    // A step of 0.1 radians at 22050 Hz is a tone of about 351 Hz. Going through int16_t first
    // keeps the negative half of the wave as two's complement.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    return out;
}

// Assets in a temp folder: a tone, a long tone (music) and a file that only pretends to be audio.
class PlatformAudio : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::resetForTests();
        FileUtils::getInstance()->setSearchPaths({dir.path()});
        // Writing does not create folders, so this comes before the files.
        FileUtils::getInstance()->createDirectory(dir / "sound");
        FileUtils::getInstance()->writeStringToFile(toneWav(0.2), dir / "sound/click.wav");
        FileUtils::getInstance()->writeStringToFile(toneWav(2.0), dir / "sound/music.wav");
        FileUtils::getInstance()->writeStringToFile("not audio at all", dir / "sound/broken.wav");
    }
    void TearDown() override {
        // The engine goes first, while the files it may be playing and FileUtils are still there;
        // dir is destroyed only after TearDown().
        AudioEngine::shutdown();
        FileUtils::resetForTests();
    }
    PlatformTempDir dir;
};

// Points SDL at one audio driver for the life of the object.
class AudioDriver {
public:
    explicit AudioDriver(const char* name) {
        const char* old = SDL_getenv("SDL_AUDIODRIVER");
        // Copied, because changing the variable may invalidate the pointer. hadOld_ tells a
        // variable that was empty from one that was not set, and the destructor restores either
        // state.
        saved_ = old ? old : "";
        hadOld_ = old != nullptr;
        SDL_setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (hadOld_)
            SDL_setenv("SDL_AUDIODRIVER", saved_.c_str(), 1);
        else
            ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string saved_;
    bool hadOld_ = false;
};
} // namespace

TEST_F(PlatformAudio, SilentEngineRecordsRequestsAndAnswersLikeADevice) {
    AudioSilentEngine* audio = AudioSilentEngine::install();
    EXPECT_EQ(AudioEngine::current(), audio);

    audio->playMusic("sound/music.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    unsigned click = audio->playEffect("sound/click.wav", false, 1.0f, -0.5f, 0.8f);
    unsigned loop = audio->playEffect("sound/click.wav", true);
    unsigned missing = audio->playEffect("sound/none.wav");
    EXPECT_GT(click, 0u);
    EXPECT_GT(loop, click);
    EXPECT_EQ(missing, 0u);
    // The one-shot click got an id but is not listed as active; only the loop keeps going until it
    // is stopped.
    EXPECT_EQ(audio->activeEffects(), std::vector<unsigned>{loop});
    audio->stopEffect(loop);
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("sound/none.mp3", false);
    EXPECT_FALSE(audio->isMusicPlaying()) << "a missing track plays nothing";

    using Kind = AudioSilentEngine::Request::Kind;
    const auto& r = audio->requests();
    // Music, three effects, stop effect, stop music, music again. Requests for missing files are
    // recorded too, although they play nothing and return 0.
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r[0].kind, Kind::MUSIC);
    EXPECT_TRUE(r[0].loop);
    EXPECT_EQ(r[1].pan, -0.5f);
    EXPECT_EQ(r[1].gain, 0.8f);
    EXPECT_TRUE(r[2].loop);
    EXPECT_EQ(r[4].kind, Kind::STOP_EFFECT);
    EXPECT_EQ(r[4].id, loop);
    EXPECT_EQ(r[5].kind, Kind::STOP_MUSIC);
    EXPECT_EQ(audio->effectFiles(),
              (std::vector<std::string>{"sound/click.wav", "sound/click.wav", "sound/none.wav"}));
}

TEST_F(PlatformAudio, MixerPlaysFoundFilesAndIgnoresMissingOrBrokenOnes) {
    AudioDriver driver("dummy");
    auto audio = std::make_unique<AudioSdlEngine>();
    // Muted because opening the device may fail on this machine, which is a reason to skip the
    // test and not an error worth printing.
    eng::setLogEnabled(false);
    unsigned click = audio->playEffect("sound/click.wav", false, 1.0f, 0.7f, 0.5f);
    eng::setLogEnabled(true);
    if (!audio->isDeviceOpen()) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_GT(click, 0u);
    unsigned loop = audio->playEffect("sound/click.wav", true);
    EXPECT_GT(loop, click);
    EXPECT_EQ(audio->playEffect("sound/none.wav"), 0u);
    EXPECT_EQ(audio->playEffect("sound/broken.wav"), 0u);
    audio->stopEffect(loop);
    audio->stopEffect(12345); // unknown ids are ignored

    audio->playMusic("sound/music.wav", true);
    EXPECT_TRUE(audio->isMusicPlaying());
    audio->pauseAll();
    audio->resumeAll();
    audio->playMusic("sound/broken.wav", false); // replaces the track, and plays nothing
    EXPECT_FALSE(audio->isMusicPlaying());
    audio->playMusic("sound/music.wav", false);
    audio->stopMusic();
    EXPECT_FALSE(audio->isMusicPlaying());
}

TEST_F(PlatformAudio, NoAudioDeviceMeansSilenceAndOneLogLine) {
    AudioDriver driver("no-such-driver");
    // The engine is handed over to AudioEngine, so the plain pointer below is good until
    // TearDown() shuts it down.
    AudioEngine::setCurrent(std::make_unique<AudioSdlEngine>());
    AudioEngine* audio = AudioEngine::current();
    eng::setLogEnabled(false);
    eng::resetLogCount();
    audio->playMusic("sound/music.wav", true);
    EXPECT_EQ(audio->playEffect("sound/click.wav"), 0u);
    EXPECT_EQ(audio->playEffect("sound/click.wav"), 0u);
    audio->stopEffect(1);
    audio->stopAllEffects();
    audio->pauseAll();
    eng::setLogEnabled(true);
    EXPECT_FALSE(audio->isMusicPlaying());
    // Lines are counted even while the log is muted. Of all the calls above, only the first
    // trouble with the device may be reported.
    EXPECT_EQ(eng::logCount(), 1);
}
