// The tutorial's switch and completion flags in the store: first start, restart, and the one
// flag that lives only in memory.

#include "GuideFixture.h"

#include "engine/platform/UserDefault.h"

namespace {

// Ties a stored key to the getter and setter of its flag through member pointers, so one loop can
// check every flag in the table.
struct StoredFlag {
    const char* key;
    bool (GuideManager::*get)() const;
    void (GuideManager::*set)(bool);
};

// The stored names are fixed: saves written by earlier versions use them.
const StoredFlag kCompletionFlags[] = {
    {"alisi85ooxx", &GuideManager::getIsChooseLevelGuideCompleted, &GuideManager::setIsChooseLevelGuideCompleted},
    {"ayoeiuokji6", &GuideManager::getIsGameBaseGuideCompleted, &GuideManager::setIsGameBaseGuideCompleted},
    {"ayoe4fokji6", &GuideManager::getIsCheckPetGuideCompleted, &GuideManager::setIsCheckPetGuideCompleted},
    {"ayofdvdji6", &GuideManager::getIsUsePetGuideCompleted, &GuideManager::setIsUsePetGuideCompleted},
    {"aykdknmdfi6", &GuideManager::getIsBalloonBubbleGuideCompleted, &GuideManager::setIsBalloonBubbleGuideCompleted},
    {"ayo98ubjdfjfd", &GuideManager::getIsThunderBubbleGuideCompleted, &GuideManager::setIsThunderBubbleGuideCompleted},
    {"oidnlddfdf6", &GuideManager::getIsRainbowBubbleGuideCompleted, &GuideManager::setIsRainbowBubbleGuideCompleted},
    {"a9un0pmsdohoi", &GuideManager::getIsStoneBubbleGuideCompleted, &GuideManager::setIsStoneBubbleGuideCompleted},
    {"mnphdshdlfnjkdf", &GuideManager::getIsMachineBubbleGuideCompleted, &GuideManager::setIsMachineBubbleGuideCompleted},
    {"9hdkjdnnmnf", &GuideManager::getIsFrozenBubbleGuideCompleted, &GuideManager::setIsFrozenBubbleGuideCompleted},
    {"dhyiuhjkned", &GuideManager::getIsPaintBubbleGuideCompleted, &GuideManager::setIsPaintBubbleGuideCompleted},
    {"h9hjkndkjnkweio", &GuideManager::getIsSplitBubbleGuideCompleted, &GuideManager::setIsSplitBubbleGuideCompleted},
    {"873jkdfnkls", &GuideManager::getIsReduceBubbleGuideCompleted, &GuideManager::setIsReduceBubbleGuideCompleted},
    {"a89y23kjbsd", &GuideManager::getIsTimeBubbleGuideCompleted, &GuideManager::setIsTimeBubbleGuideCompleted},
    {"a8oudjknksdbsd", &GuideManager::getIsStarTreasureGuideCompleted, &GuideManager::setIsStarTreasureGuideCompleted},
    {"aoijksnkdbsd", &GuideManager::getIsTimeModeGuideCompleted, &GuideManager::setIsTimeModeGuideCompleted},
    {"sdi9uohkdd", &GuideManager::getIsStressModeGuideCompleted, &GuideManager::setIsStressModeGuideCompleted},
};
// The switch is kept apart from the table because its default is true, while the completion flags
// start as false.
const char* const kSwitchKey = "ijlkjsoiejlljl";
const char* const kMarkerKey = "isHaveSaveFileXml_guideData";

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

} // namespace

using GuideStore = GuideFixture;

// The first call of guide() creates the defaults, so the marker is checked before it and
// everything else after it.
TEST_F(GuideStore, FirstStartWritesTheMarkerAndDefaultsDurablyAndARestartReadsThemBack) {
    ASSERT_FALSE(store()->getBoolForKey(kMarkerKey, false));
    GuideManager* first = guide();
    EXPECT_TRUE(first->getIsGuideOpened());
    // Everything is committed at once: a restart that loses unflushed writes keeps it all.
    EXPECT_FALSE(store()->hasPendingWrites());
    // The harness restart is enough here, since no scene is played and the play sheets are not
    // needed.
    harness.restartGame();
    EXPECT_TRUE(store()->getBoolForKey(kMarkerKey, false));
    EXPECT_TRUE(store()->getBoolForKey(kSwitchKey, false));
    for (const StoredFlag& flag : kCompletionFlags) {
        // The fallback is true, so a key that was never written reads as true and fails. Only a
        // stored false passes.
        EXPECT_TRUE(!store()->getBoolForKey(flag.key, true)) << flag.key << " was not written as false";
        // guide() is asked again after the restart, because the pointer taken before it may belong
        // to the old game.
        EXPECT_FALSE((guide()->*flag.get)()) << flag.key;
    }
    EXPECT_TRUE(guide()->getIsGuideOpened());
    EXPECT_FALSE(guide()->getIsFruitBubbleGuideCompleted());
}

TEST_F(GuideStore, SavedFlagsAndTheSwitchSurviveARestartUnderTheirKeys) {
    // Every value is set to the opposite of its default, so a flag that was not saved would come
    // back wrong.
    for (const StoredFlag& flag : kCompletionFlags) (guide()->*flag.set)(true);
    guide()->setIsGuideOpened(false);
    guide()->saveGuideData();
    harness.restartGame();
    EXPECT_FALSE(guide()->getIsGuideOpened());
    // The fallback is the opposite of the expected value here and in the loop below, so a missing
    // key cannot pass.
    EXPECT_FALSE(store()->getBoolForKey(kSwitchKey, true));
    for (const StoredFlag& flag : kCompletionFlags) {
        EXPECT_TRUE((guide()->*flag.get)()) << flag.key;
        EXPECT_TRUE(store()->getBoolForKey(flag.key, false)) << flag.key;
    }
}

// The setters change only memory, and saveGuideData is what makes a change last. Without that call
// the restart brings back the stored defaults: the flag false and the switch true.
TEST_F(GuideStore, ChangesNotSavedAreGoneAfterARestart) {
    // This also creates the manager on its first use, so the defaults are stored before the change
    // is made.
    guide()->setIsChooseLevelGuideCompleted(true);
    guide()->setIsGuideOpened(false);
    harness.restartGame();
    EXPECT_FALSE(guide()->getIsChooseLevelGuideCompleted());
    EXPECT_TRUE(guide()->getIsGuideOpened());
}

// This flag has no key in the table above. Saving leaves its value in memory alone, and after a
// restart it is false again.
TEST_F(GuideStore, TheFruitFlagLivesOnlyInMemory) {
    guide()->setIsFruitBubbleGuideCompleted(true);
    guide()->saveGuideData();
    EXPECT_TRUE(guide()->getIsFruitBubbleGuideCompleted());
    // Saving all the other flags wrote nothing for this one.
    harness.restartGame();
    // The restart builds a new manager, and with nothing stored the flag falls back to false.
    EXPECT_FALSE(guide()->getIsFruitBubbleGuideCompleted());
}
