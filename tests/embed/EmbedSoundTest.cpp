// The sound a host pulls: the game's music and effects mixed at the host's rate, as the stored
// switches say, silent while paused; and the decoders under it.

#include "tests/embed/EmbedFixture.h"

#include "engine/platform/AudioMixEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SoundDecoder.h"
#include "kit/KivSoundEngine.h"
#include "screens/MenuLayer.h"

#include <cmath>
#include <cstring>

namespace {

// The fixture's host and the bare mixers below both run at this rate, so half a second is 22050
// frames in either.
constexpr int kRate = 44100;

// Root mean square of interleaved samples.
double rms(const std::vector<int16_t>& samples) {
    // Summed as double, since two full-scale squares (about 2^30 each) would already reach the
    // limit of a 32-bit int. The result is exactly 0 only when each sample is 0, which lets the
    // tests compare silence with EXPECT_EQ. No samples gives 0 rather than a division by zero.
    double sum = 0;
    for (int16_t s : samples) sum += double(s) * double(s);
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// Builds a PCM WAV in memory: a 44-byte header, then the samples, interleaved when there are two
// channels or more. Values are written as given, so 8-bit samples must be passed unsigned, with
// 128 as silence.
std::vector<unsigned char> wavBytes(int channels, int rate, int bits, const std::vector<int>& samples) {
    std::vector<unsigned char> b;
    // Writes the lowest `n` bytes of `v`, low byte first. A negative sample survives the cast:
    // -1000 is 0xfffffc18, and two bytes of it give 18 fc.
    auto put = [&](uint32_t v, int n) { for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i))); };
    const uint32_t data = uint32_t(samples.size()) * uint32_t(bits / 8);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of the fmt chunk and 8 of the data
    // chunk's head make 36, plus the samples.
    put(36 + data, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // A 16-byte fmt chunk with format tag 1, PCM. The tag lands at byte 20 of the file, where the
    // decoder test puts another format.
    put(16, 4); put(1, 2); put(uint32_t(channels), 2); put(uint32_t(rate), 4);
    put(uint32_t(rate * channels * bits / 8), 4); put(uint32_t(channels * bits / 8), 2); put(uint32_t(bits), 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(data, 4);
    for (int s : samples) put(uint32_t(s), bits / 8);
    return b;
}

} // namespace

class EmbedSoundTest : public EmbedTest {
protected:
    void createWithSound(int channels) {
        bubble_settings s = settings();
        s.audio_sample_rate = kRate;
        s.audio_channels = channels;
        create(s);
        // Must match what the host was created with: pull() sizes its blocks from it.
        channels_ = channels;
    }
    // `seconds` of sound pulled in blocks of 1024 frames, as an audio device asks.
    std::vector<int16_t> pull(double seconds) {
        std::vector<int16_t> all;
        std::vector<int16_t> block(size_t(1024) * size_t(channels_));
        // Rounds up to whole blocks: 0.5 s is 22050 frames, so 22 blocks or 22528 frames come
        // back.
        for (int got = 0; got < int(seconds * kRate); got += 1024) {
            EXPECT_EQ(bubble_audio_pull(game_, block.data(), 1024), 1024);
            all.insert(all.end(), block.begin(), block.end());
        }
        return all;
    }
    int channels_ = 2;
};

TEST_F(EmbedSoundTest, TheMenusMusicAndAButtonsSoundArePulledAndTheSwitchesSilenceThem) {
    createWithSound(2);
    quietMenu();
    EXPECT_GT(rms(pull(0.5)), 100) << "the menu's music plays";

    KivSoundEngine::setBGMEnable(false);
    frames(50); // the reward panel's opening sounds die away
    // Pulled and thrown away, so that effects still sounding run out before the silence is
    // measured.
    pull(2);
    EXPECT_EQ(rms(pull(0.2)), 0) << "music off, nothing playing";
    tapNode(findInScene<MenuLayer>()->getSettingButton());
    const double button = rms(pull(0.1));
    EXPECT_GT(button, 100) << "the button's sound";

    // The first tap's sound is drained before the second tap; otherwise its tail would be heard in
    // the measurement with effects off.
    KivSoundEngine::setEffectEnable(false);
    pull(2);
    tapNode(findInScene<MenuLayer>()->getSettingButton());
    EXPECT_EQ(rms(pull(0.2)), 0) << "effects off";

    KivSoundEngine::setBGMEnable(true);
    frames(1);
    EXPECT_GT(rms(pull(0.2)), 100);
    // Music is on and was just heard, so the silence that follows can only come from the pause,
    // and the sound after the resume shows that it lifts.
    ASSERT_EQ(bubble_pause(game_), BUBBLE_OK);
    EXPECT_EQ(rms(pull(0.2)), 0) << "paused";
    ASSERT_EQ(bubble_resume(game_), BUBBLE_OK);
    EXPECT_GT(rms(pull(0.2)), 100);
}

TEST_F(EmbedSoundTest, AMonoHostGetsOneChannelFromAnotherThread) {
    createWithSound(1);
    ASSERT_TRUE(until([] { return findInScene<MenuLayer>() != nullptr; }, 2));
    std::vector<int16_t> pulled;
    // The pull runs beside the game's frames, as a device callback would. `pulled` is written only
    // by this thread and read only after the join, so it needs no lock.
    std::thread device([&] { pulled = pull(0.5); });
    frames(25);
    device.join();
    EXPECT_EQ(pulled.size() % 1024, 0u);
    EXPECT_GT(rms(pulled), 100);
}

TEST(SoundDecoderTest, WavAndMp3DecodeAtTheWantedRateAndDamagedFilesToNothing) {
    using namespace eng::sounddecoder;
    const eng::Pcm wav = decodeWav(wavBytes(1, 22050, 16, {0, 1000, -1000, 32767}));
    ASSERT_EQ(wav.frames(), 4u);
    EXPECT_EQ(wav.rate, 22050);
    EXPECT_EQ(wav.samples[1], 1000);
    EXPECT_EQ(wav.samples[2], -1000);
    // Two channels, so four samples make two frames. 8-bit samples are centred on 128 and scaled
    // by 256: 128 becomes 0, and 0 becomes (0 - 128) * 256 = -32768.
    const eng::Pcm eight = decodeWav(wavBytes(2, 8000, 8, {128, 255, 0, 128}));
    ASSERT_EQ(eight.frames(), 2u);
    EXPECT_EQ(eight.samples[0], 0);
    EXPECT_EQ(eight.samples[2], -32768);

    // Twice the rate, both channels from one: twice the frames, each channel the same.
    const eng::Pcm up = convert(wav, 44100, 2);
    // Frame 1 of the result falls halfway between the source's 0 and 1000, hence 500, held at
    // indexes 2 and 3 for the two channels.
    EXPECT_EQ(up.frames(), 8u);
    EXPECT_EQ(up.samples[2], up.samples[3]);
    EXPECT_EQ(up.samples[2], 500);

    std::vector<unsigned char> cut = wavBytes(1, 22050, 16, {1, 2, 3, 4});
    // Five of the eight data bytes remain, though the header still promises eight: two whole
    // 16-bit samples, and an odd byte that is dropped.
    cut.resize(cut.size() - 3);
    EXPECT_EQ(decodeWav(cut).frames(), 2u) << "a cut file plays what it has";
    std::vector<unsigned char> float32 = wavBytes(1, 22050, 16, {1, 2});
    float32[20] = 3; // format 3: not PCM
    // In turn: nothing at all, a header cut short, a format other than PCM, a run of 0xff (the set
    // bits an MP3 frame starts with) and three channels. Each must give an empty sound.
    const std::vector<std::vector<unsigned char>> damaged = {
        {}, {'R', 'I', 'F', 'F'}, float32, std::vector<unsigned char>(300, 0xff), wavBytes(3, 22050, 16, {1, 2, 3})};
    for (const auto& bytes : damaged) EXPECT_EQ(decode(bytes, 44100, 2).frames(), 0u);

    const auto mp3 = eng::FileUtils::getInstance()->getDataFromFile(std::string(BUBBLE_RESOURCES_DIR) + "/sound/music_menu.mp3");
    ASSERT_FALSE(mp3.empty());
    const eng::Pcm music = decodeMp3(mp3);
    EXPECT_EQ(music.rate, 22050);
    EXPECT_GT(double(music.frames()) / music.rate, 5.0);
    const eng::Pcm atHost = decode(mp3, 48000, 2);
    EXPECT_EQ(atHost.channels, 2);
    // Lengths are compared in seconds, because the frame counts differ with the rate: 22050 in the
    // file, 48000 at the host.
    EXPECT_NEAR(double(atHost.frames()) / 48000, double(music.frames()) / 22050, 0.01);
}

TEST(AudioMixMusicTest, MusicStartedAgainPlaysFromItsBeginningWhetherKeptOrNot) {
    eng::AudioMixEngine mixer(kRate, 2);
    const std::string sounds = std::string(BUBBLE_RESOURCES_DIR) + "/sound/";
    // Starts a track on the shared mixer and returns its first half second. Whole buffers are
    // compared below, so a track resumed from where it was left would show as a difference.
    auto opening = [&](const std::string& file) {
        mixer.playMusic(sounds + file, true);
        std::vector<int16_t> out(size_t(kRate / 2) * 2);
        mixer.mix(out.data(), kRate / 2);
        return out;
    };
    const auto menu = opening("music_menu.mp3");
    const auto level = opening("music_ingame.mp3");
    EXPECT_GT(rms(menu), 100);
    EXPECT_GT(rms(level), 100);
    // Without this the equalities below would prove little: two equal openings could hide the
    // wrong track being played.
    EXPECT_NE(menu, level);
    // The map's and the level's tracks, back and forth, each time from the start.
    EXPECT_EQ(opening("music_menu.mp3"), menu);
    EXPECT_EQ(opening("music_ingame.mp3"), level);
    EXPECT_EQ(opening("music_menu.mp3"), menu);
    // A track decoded ahead starts as one decoded when it is played.
    eng::AudioMixEngine ahead(kRate, 2);
    // A fresh mixer, so this track has not been played here before and keepMusic is what prepares
    // it.
    ahead.keepMusic(sounds + "music_ingame.mp3");
    ahead.playMusic(sounds + "music_ingame.mp3", true);
    std::vector<int16_t> aheadOpening(size_t(kRate / 2) * 2);
    ahead.mix(aheadOpening.data(), kRate / 2);
    EXPECT_EQ(aheadOpening, level);
    mixer.stopMusic();
    std::vector<int16_t> quiet(2048);
    mixer.mix(quiet.data(), 1024);
    EXPECT_EQ(rms(quiet), 0);
}
