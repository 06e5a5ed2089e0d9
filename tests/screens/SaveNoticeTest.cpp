// The notice that progress cannot be saved: there exactly when the store cannot keep the
// record, in both languages, its text inside its band.

#include "tests/screens/MenuFixture.h"
#include "tests/screens/ShotChecks.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/UserDefaultLock.h"
#include "progress/GameData.h"
#include "screens/SaveFailureNotice.h"
#include "tests/support/StoreFaults.h"
#include "kit/KivTextManager.h"
#include "screens/CheckHeartButton.h"
#include "ui/NoticeBanner.h"

#include <gtest/gtest.h>

namespace {

// Something in the store's place that cannot be opened, as a store of another owner.
void makeStoreUnopenable() {
    // The store is dropped first, so its next use has to open the path again. By then a directory
    // stands under the file's name, and that cannot be opened as a file.
    eng::UserDefault::reset();
    const std::string path = eng::UserDefault::getFilePath();
    eng::FileUtils::getInstance()->removeFile(path);
    ASSERT_TRUE(eng::FileUtils::getInstance()->createDirectory(path));
}

} // namespace

TEST(SaveNotice, AppearsOnlyWhenTheStoreCannotSaveInBothLanguagesAndFitsItsBand) {
    for (const char* lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        ScreenHarness game;
        eng::Device::setLanguageOverride(lang);
        // The text manager is released after the language is set, so that the next lookup builds
        // the texts in the new language and not from those of the pass before.
        KivTextManager::releaseInstance();
        game.runScene(eng::Scene::create());
        EXPECT_FALSE(NoticeBanner::createIfProgressCannotBeSaved(700)) << "a store that saves needs no notice";

        makeStoreUnopenable();
        // The failure to open is expected here, so it is kept out of the test's output. Logging
        // comes back at once, for anything unexpected later on.
        eng::setLogEnabled(false);
        auto notice = NoticeBanner::createIfProgressCannotBeSaved(700);
        eng::setLogEnabled(true);
        ASSERT_TRUE(notice);
        const std::string expected = KivTextManager::getStringByName("save_unavailable");
        EXPECT_FALSE(expected.empty());
        // Guards the comparison below: a text missing from the table could come back as its own
        // key, and the label would then match it just as well.
        EXPECT_NE(expected, "save_unavailable");
        EXPECT_EQ(notice->getLabel()->getString(), expected);
        const eng::Size band = notice->getContentSize(), text = notice->getLabel()->getContentSize();
        EXPECT_FLOAT_EQ(band.width, 700);
        // Leaves 30 points in all for the margins at the two sides, so a line in a 700 point band
        // may be 670 wide at most.
        EXPECT_LE(text.width, band.width - 30);
        EXPECT_LT(text.height, band.height);
        EXPECT_LE(band.height, 200) << "two or three lines, not a wall";

        notice->setPosition(375, 1200);
        game.scene()->addChild(notice);
        game.advance(0.1);
        // The picture is for looking at, not for checking, and is taken only when the variable
        // names a folder.
        if (const char* dir = std::getenv("BUBBLE_SHOT_DIR"))
            game.screenshot(std::string(dir) + "/save_notice_" + lang + ".png");
        eng::UserDefault::reset();
    }
    eng::Device::resetForTests();
    KivTextManager::releaseInstance();
}

namespace {
// Adds nothing to the menu fixture. GoogleTest does not let one suite mix TEST and TEST_F, so the
// tests that need the menu cannot go under the name SaveNotice.
class SaveNoticeMenu : public MenuFixture {};
} // namespace

TEST_F(SaveNoticeMenu, TheMenuSaysProgressCannotBeSavedClearOfItsButtons) {
    // Has to come before the launch, because the menu finds out about the store as it comes up.
    makeStoreUnopenable();
    eng::setLogEnabled(false);
    MenuLayer* menu = launchToMenu();
    eng::setLogEnabled(true);
    ASSERT_NE(menu, nullptr);
    menutest::visitedToday();
    NoticeBanner* notice = menu->getSaveNotice();
    ASSERT_NE(notice, nullptr) << "a store that cannot be opened is said on the menu";
    EXPECT_EQ(notice->getLabel()->getString(), menutest::textOf("save_unavailable"));
    const eng::Rect shown = shotchecks::screenRect(notice);
    const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
    EXPECT_TRUE(shotchecks::inside(shown, eng::Rect(0, 0, screen.width, screen.height)));
    for (eng::Node* button : std::vector<eng::Node*>{menu->getStartButton(), menu->getPetButton(), menu->getLogonButton(),
                                                     menu->getSettingButton(), menu->getHeartSign()})
        if (button) {
            // Only the buttons this host and channel offer are compared; a null one has no box to
            // overlap.
            EXPECT_FALSE(shotchecks::overlap(shown, shotchecks::screenRect(button)));
        }
    shotchecks::expectWritingFits(notice, notice, "save notice");
    game.screenshot(shotchecks::shotPath("menu_save_notice_en.png"));
    eng::UserDefault::reset();
}

TEST_F(SaveNoticeMenu, AMenuOverAStoreThatSavesShowsNoNotice) {
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getSaveNotice(), nullptr);
}

TEST_F(SaveNoticeMenu, ARecordHeldByAnotherGameIsSaidOnTheMenuAndNothingIsWritten) {
    // The test's own store lets go of the record first, so that the lock below can be taken. The
    // ASSERT on its state makes sure that it was, or the rest would prove nothing.
    eng::UserDefault::reset();
    const std::string path = eng::UserDefault::getFilePath();
    const std::string before = eng::FileUtils::getInstance()->getStringFromFile(path);
    eng::UserDefaultLock otherGame(path); // the window game that opened this record first
    ASSERT_EQ(otherGame.state(), eng::UserDefaultLock::State::Held);
    eng::setLogEnabled(false);
    MenuLayer* menu = launchToMenu();
    eng::setLogEnabled(true);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(eng::UserDefault::getInstance()->isRecordInUse());
    NoticeBanner* notice = menu->getSaveNotice();
    ASSERT_NE(notice, nullptr) << "the second game says so";
    // A different text from that of a store that cannot be opened, since the player can do
    // something about this one: close the other game.
    EXPECT_EQ(notice->getLabel()->getString(), menutest::textOf("record_in_use"));
    shotchecks::expectWritingFits(notice, notice, "record in use notice");
    GameData::getInstance()->addMoney(100);
    // The coins are added in memory, but the file must stay the same to the byte. A write here
    // would overwrite the progress of the game that holds the record.
    EXPECT_EQ(eng::FileUtils::getInstance()->getStringFromFile(path), before) << "the record was never written";
    game.screenshot(shotchecks::shotPath("menu_record_in_use_en.png"));
    eng::UserDefault::reset();
}

TEST(SaveNotice, AFailedSaveIsSaidAtOnceOnTheScreenThatIsUpAndTheBandGoesAfterAWhile) {
    // It was once said only on the next main menu, long after the coins were lost.
    ScreenHarness game;
    game.launch();
    ScreenHarness::tutorialOff();
    // Set before the fault begins, so these saves succeed and the map starts with no notice. The
    // one below can then only come from the failed save.
    GameData::getInstance()->setHasPlayedUnlockLevelAnimation(true);
    game.showMap();
    EXPECT_EQ(findNode<NoticeBanner>(game.scene()), nullptr);
    {
        // The store fails only within this block and works again after it.
        StoreFault full;
        eng::setLogEnabled(false);
        GameData::getInstance()->addOnePropCountByPropIndex(0);
        eng::setLogEnabled(true);
        // A single frame is all the notice gets: it must appear on the map already showing,
        // without a change of scene.
        game.runFrames(1);
        NoticeBanner* notice = findNode<NoticeBanner>(game.scene());
        ASSERT_NE(notice, nullptr) << "the map says it at once";
        EXPECT_EQ(notice->getLabel()->getString(), KivTextManager::getStringByName("save_unavailable"));
        const eng::Rect shown = shotchecks::screenRect(notice);
        const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
        EXPECT_TRUE(shotchecks::inside(shown, eng::Rect(0, 0, screen.width, screen.height)));
        shotchecks::expectWritingFits(notice, notice, "save failed notice");
        game.screenshot(shotchecks::shotPath("map_save_failed_en.png"));
    }
    // Counted from after the checks above, so the band's full time is surely over. It must go by
    // itself, with no tap from the player.
    game.advance(SaveFailureNotice::kSeconds + 0.1);
    EXPECT_EQ(findNode<NoticeBanner>(game.scene()), nullptr) << "a band, not a wall";
}
