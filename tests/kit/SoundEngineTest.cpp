// The sound switches through the silent audio engine: what plays, and what the store keeps.

#include "engine/platform/AudioSilentEngine.h"
#include "engine/platform/UserDefault.h"
#include "kit/KivSoundEngine.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {
constexpr const char* kMenu = "sound/music_menu.mp3";
constexpr const char* kInGame = "sound/music_ingame.mp3";
constexpr const char* kButton = "sound/sound_button.wav";
} // namespace

class SoundEngineTest : public ::testing::Test {
protected:
    eng::AudioSilentEngine* audio() { return game.audio(); }
    eng::UserDefault* store() { return eng::UserDefault::getInstance(); }
    // Counts requests instead of asking for the current track, because a restart of the same file
    // leaves the current track unchanged.
    int musicStarts(const std::string& file) {
        int n = 0;
        for (const auto& r : audio()->requests())
            if (r.kind == eng::AudioSilentEngine::Request::Kind::MUSIC && r.file == file) ++n;
        return n;
    }
    // The three stored switches, as the store has them after a flush (true when absent).
    std::vector<bool> storedSwitches() {
        // The default is true, so a switch that was never stored reads as on.
        return {store()->getBoolForKey(data_sound, true), store()->getBoolForKey(data_bgm, true),
                store()->getBoolForKey(data_effect, true)};
    }

    GameHarness game;
};

TEST_F(SoundEngineTest, MusicRequestedWhileOffStartsWhenMusicIsSwitchedOn) {
    ASSERT_NE(audio(), nullptr);
    KivSoundEngine::setBGMEnable(false);
    // While music is off the request starts nothing, but the file and its loop flag are
    // remembered, and switching music on later plays them.
    KivSoundEngine::playBGM(kMenu, true);
    EXPECT_EQ(audio()->currentMusic(), "");

    KivSoundEngine::setBGMEnable(true);
    EXPECT_EQ(audio()->currentMusic(), kMenu);
    ASSERT_FALSE(audio()->requests().empty());
    EXPECT_TRUE(audio()->requests().back().loop);
}

TEST_F(SoundEngineTest, PlayingTheSameTrackRestartsIt) {
    KivSoundEngine::playBGM(kInGame, false);
    KivSoundEngine::playBGM(kInGame, false);
    EXPECT_EQ(musicStarts(kInGame), 2);
    // Writing the value a switch already has must have no effect, otherwise opening a settings
    // screen could restart the music.
    KivSoundEngine::setBGMEnable(true); // already on: not even a restart
    EXPECT_EQ(musicStarts(kInGame), 2);
    KivSoundEngine::stopBGM();
    EXPECT_EQ(audio()->currentMusic(), "");
    // Stopping silences the track but does not forget it, so it can be started again later.
    EXPECT_EQ(KivSoundEngine::getInstance()->getCurBGM(), kInGame);
}

TEST_F(SoundEngineTest, EffectsPlayOnlyWhileEffectsAndSoundAreOn) {
    unsigned id = KivSoundEngine::playGameEffect(kButton);
    // The largest unsigned value is the id returned when no effect was played, so a real effect
    // must have another one.
    EXPECT_NE(id, static_cast<unsigned>(-1));
    EXPECT_EQ(audio()->effectFiles(), std::vector<std::string>{kButton});

    KivSoundEngine::setEffectEnable(false);
    EXPECT_EQ(KivSoundEngine::playGameEffect(kButton), static_cast<unsigned>(-1));
    EXPECT_EQ(audio()->effectFiles().size(), 1u);
    // The requests so far are cleared, so that anything recorded afterwards can only come from the
    // stop call. Passing on the id of an effect that never played must not reach the audio engine.
    audio()->clearRequests();
    KivSoundEngine::stopEffectById(-1);
    EXPECT_TRUE(audio()->requests().empty());
}

TEST_F(SoundEngineTest, TheMasterSwitchFollowsMusicAndEffects) {
    KivSoundEngine::playBGM(kMenu, true);
    KivSoundEngine::setEffectEnable(false);
    // With effects off, music alone keeps the master switch on. Switching music off as well leaves
    // nothing to hear, so the master goes off with it, and all three stored values are false.
    EXPECT_TRUE(KivSoundEngine::isSoundEnable());
    EXPECT_EQ(audio()->currentMusic(), kMenu);
    KivSoundEngine::setBGMEnable(false);
    EXPECT_FALSE(KivSoundEngine::isSoundEnable());
    EXPECT_EQ(audio()->currentMusic(), "");
    EXPECT_EQ(storedSwitches(), (std::vector<bool>{false, false, false}));

    KivSoundEngine::setSoundEnable(true); // all three back on, the track again
    EXPECT_TRUE(KivSoundEngine::isEffectEnable());
    // The track requested at the start of the test is still remembered after music was switched
    // off, so it plays again without another playBGM call.
    EXPECT_EQ(audio()->currentMusic(), kMenu);
    EXPECT_EQ(storedSwitches(), (std::vector<bool>{true, true, true}));
}

TEST_F(SoundEngineTest, EffectsSwitchedOffStayOffAfterARestart) {
    KivSoundEngine::setEffectEnable(false);
    // The change is already written out when the setter returns, so it does not depend on a later
    // save or an orderly exit.
    EXPECT_FALSE(store()->hasPendingWrites());
    EXPECT_EQ(storedSwitches(), (std::vector<bool>{true, true, false}));

    // After the restart the switches are read back from the store. Music and effects are stored
    // separately, so one can come back off while the other is on.
    game.restartGame();
    EXPECT_FALSE(KivSoundEngine::isEffectEnable());
    EXPECT_TRUE(KivSoundEngine::isBGMEnable());
    EXPECT_EQ(KivSoundEngine::playGameEffect(kButton), static_cast<unsigned>(-1));
}

TEST_F(SoundEngineTest, SettingASwitchToWhatItIsWritesNothing) {
    KivSoundEngine::getInstance();
    // All switches start out on here, so these three calls change nothing and must leave the store
    // untouched.
    KivSoundEngine::setBGMEnable(true);
    KivSoundEngine::setEffectEnable(true);
    KivSoundEngine::setSoundEnable(true);
    EXPECT_EQ(store()->getBoolForKey(data_bgm, false), false); // never written: the default shows
}
