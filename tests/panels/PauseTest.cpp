// The pause panel: its three switches and the ways on from it.

#include "tests/panels/PanelFixture.h"

#include "engine/platform/AudioSilentEngine.h"
#include "guide/GuideManager.h"
#include "kit/KivSoundEngine.h"
#include "panels/PauseLayer.h"

namespace {

class Pause : public PanelFixture {
protected:
    PauseLayer* openPause() {
        auto pause = PauseLayer::create();
        // Counts the calls and keeps the sender, so a test can check both that play resumed once
        // and which object asked for it.
        pause->setOnContinueCallback([this](eng::Ref* sender) {
            ++continued;
            continueSender = sender;
        });
        return open(pause);
    }
    int continued = 0;
    eng::Ref* continueSender = nullptr;
};

TEST_F(Pause, MusicSwitchedOffShowsOffAndATapTurnsTheGameMusicOn) {
    // Set before the panel is built, so the index read below must come from the stored setting.
    // Index 0 stands for on and 1 for off.
    KivSoundEngine::setBGMEnable(false);
    PauseLayer* pause = openPause();
    EXPECT_EQ(pause->getMusicToggle()->getSelectedIndex(), 1u);
    EXPECT_EQ(pause->getSoundToggle()->getSelectedIndex(), 0u);
    // One tap has to move four things together: the switch, the toast, the setting and the track
    // being played.
    game.tapNode(pause->getMusicToggle());
    EXPECT_EQ(pause->getMusicToggle()->getSelectedIndex(), 0u);
    EXPECT_EQ(game.host().lastToast(), textOf("info_music_on"));
    EXPECT_TRUE(KivSoundEngine::isBGMEnable());
    EXPECT_EQ(game.audio()->currentMusic(), "sound/music_ingame.mp3");

    game.tapNode(pause->getMusicToggle());
    EXPECT_EQ(game.host().lastToast(), textOf("info_music_off"));
    EXPECT_FALSE(KivSoundEngine::isBGMEnable());
    EXPECT_EQ(game.audio()->currentMusic(), "");
}

TEST_F(Pause, SoundEffectsSwitchOffAndStaySoAfterARestart) {
    PauseLayer* pause = openPause();
    game.tapNode(pause->getSoundToggle());
    EXPECT_EQ(game.host().lastToast(), textOf("info_sound_off"));
    EXPECT_FALSE(KivSoundEngine::isEffectEnable());
    // The restart drops the singletons, so a value that is still off afterwards must have been
    // read back from storage.
    restartGame();
    EXPECT_FALSE(KivSoundEngine::isEffectEnable()) << "the switch is stored";
    // Turned on again directly, so that a newly built panel has something to switch off.
    KivSoundEngine::setEffectEnable(true);
    game.tapNode(openPause()->getSoundToggle());
    EXPECT_FALSE(KivSoundEngine::isEffectEnable());
}

TEST_F(Pause, TipsSwitchedOffAndOnAgainAreSavedWithTheLastState) {
    // Fixes the starting state, so the test does not lean on a default.
    GuideManager::getInstance()->setIsGuideOpened(true);
    PauseLayer* pause = openPause();
    EXPECT_EQ(pause->getGuideToggle()->getSelectedIndex(), 0u);
    game.tapNode(pause->getGuideToggle());
    EXPECT_EQ(game.host().lastToast(), textOf("info_tips_off"));
    restartGame();
    // Fetched anew through getInstance(), because the restart has dropped the earlier object.
    EXPECT_FALSE(GuideManager::getInstance()->getIsGuideOpened()) << "saved when switched off";
    game.tapNode(pause->getGuideToggle());
    EXPECT_EQ(game.host().lastToast(), textOf("info_tips_on"));
    restartGame();
    EXPECT_TRUE(GuideManager::getInstance()->getIsGuideOpened());
}

TEST_F(Pause, TipsOffShowsTheOffBadge) {
    GuideManager::getInstance()->setIsGuideOpened(false);
    PauseLayer* pause = openPause();
    EXPECT_EQ(pause->getGuideToggle()->getSelectedIndex(), 1u);
    // Besides the index, the picture is checked: exactly one off badge is visible inside the
    // switch.
    EXPECT_EQ(countSpritesShowing(pause->getGuideToggle(), "pause_info_close.png"), 1);
}

TEST_F(Pause, ContinueCloseAndTheBackKeyEachResumeOnceAndClose) {
    // Each way takes the panel it acts on; the back key ignores it, as the key is sent to the game
    // as a whole.
    const std::vector<std::function<void(PauseLayer*)>> ways = {
        [&](PauseLayer* p) { game.tapNode(p->getContinueButton()); },
        [&](PauseLayer* p) { game.tapNode(p->getCloseButton()); },
        [&](PauseLayer*) { game.pressBack(); },
    };
    for (size_t i = 0; i < ways.size(); ++i) {
        // Reset in each round, so that 1 means one call for this way and not a running total.
        continued = 0;
        PauseLayer* pause = openPause();
        // Throws away sounds made while opening, so the button sound found below belongs to the
        // way being tried.
        takeEffects();
        ways[i](pause);
        EXPECT_EQ(continued, 1) << "way " << i;
        // The panel has been taken off the scene by now, so only its address is compared.
        EXPECT_EQ(continueSender, pause) << "way " << i;
        EXPECT_EQ(panel(), nullptr) << "way " << i;
        EXPECT_TRUE(has(takeEffects(), "sound/sound_button.wav")) << "way " << i;
    }
    // The back key was used up by the panel. Had it travelled on to the top bar, the bar would
    // have asked for a pause.
    EXPECT_EQ(pauses, 0);
}

TEST_F(Pause, TouchesBelowThePanelAreSwallowed) {
    openPause();
    // Taps the spot where the pause button sits under the panel; a count of 0 shows that the touch
    // did not get through.
    game.tapNode(topBar->getPauseButton());
    EXPECT_EQ(pauses, 0);
}

TEST_F(Pause, RestartOpensTheMapAndThenTheSameLevelsBriefing) {
    // The record must name the level beforehand, since the test checks that the restart leaves it
    // unchanged.
    GameData::getInstance()->setCurrentLevel(kTimeLevel);
    PauseLayer* pause = openPause();
    game.tapNode(pause->getRestartButton());
    EXPECT_NE(briefingAfterLeaving(), nullptr) << "the briefing opens by itself";
    EXPECT_EQ(GameData::getInstance()->getCurrentLevel(), kTimeLevel);
    // Restarting is not resuming, so the continue callback stays silent.
    EXPECT_EQ(continued, 0);
}

TEST_F(Pause, LeaveOpensTheMapOnlyAndRecordsNothing) {
    // Gives the level a score worth recording. Without it, the 0 expected at the end would hold
    // even if leaving did save the score.
    level()->addScore(5000);
    PauseLayer* pause = openPause();
    game.tapNode(pause->getLeaveButton());
    // The helper itself fails when the map does not open, so null here means that the map came up
    // and no briefing followed.
    EXPECT_EQ(briefingAfterLeaving(), nullptr);
    EXPECT_NE(game.map(), nullptr);
    EXPECT_EQ(GameData::getInstance()->getLevelScoreByLevelIndex(kTimeLevel), 0);
}

} // namespace
