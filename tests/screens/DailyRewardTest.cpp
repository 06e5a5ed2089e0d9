// The daily log-on reward as a player meets it over several days: the menu counts the streak
// in whole UTC days, the reward opens by itself on the first visit of a new day and pays that
// day once, whatever the player does afterwards that day.

#include "tests/screens/MenuFixture.h"

#include "engine/platform/UserDefault.h"
#include "screens/DailyRewardLayer.h"

#include <vector>

namespace {

using namespace menutest;

class DailyReward : public MenuFixture {
protected:
    static constexpr double kDay = 86400;

    // The game closed, `days` of wall-clock time, the game opened again up to its menu.
    MenuLayer* comeBackAfter(double days) {
        // The old run ends before the clock moves, so its scenes never see the jump in time. Menus
        // and panels fetched earlier must not be used after this. Days may be fractions: 0.3 is
        // 25920 s.
        eng::Director::getInstance()->reset();
        game.clock().advance(days * kDay);
        game.restartGame();
        ScreenHarness::tutorialOff();
        return launchToMenu();
    }
    // The panel the menu opened by itself, once its delay has passed; null when none.
    DailyRewardLayer* rewardOpenedByItself() {
        game.advance(MenuLayer::kDailyRewardDelay + 0.02);
        auto* panel = game.panel<DailyRewardLayer>(TAG_PANEL);
        if (panel) {
            // A reward that opens by itself uses its own z order, while one opened from the button
            // has Z_PANEL. That tells the two apart.
            EXPECT_EQ(panel->getLocalZOrder(), Z_DAILY_PANEL);
        }
        return panel;
    }
    // Counts the stamped days and also checks that each day shows either its stamp or its cover,
    // never both and never neither.
    static int stampedDays(DailyRewardLayer* panel) {
        int stamped = 0;
        for (int i = 0; i < DailyRewardLayer::kDays; ++i) {
            AwardItem* item = panel->getAwardItem(i);
            if (item->getStamp()->isVisible()) ++stamped;
            EXPECT_NE(item->getStamp()->isVisible(), item->getCover()->isVisible()) << "day " << i + 1;
        }
        return stamped;
    }
    static std::string stored(const char* key) {
        return KivTools::kivDecodeData(eng::UserDefault::getInstance()->getStringForKey(key));
    }
    // Integer division drops the part of the day already gone, so two moments of the same UTC day
    // give the same number.
    static int64_t today() { return KivTools::kivGetMillisecond() / MenuLayer::kMillisecondsPerDay; }
};

TEST_F(DailyReward, TheStreakGrowsOnConsecutiveDaysAndStartsAgainAfterADayMissed) {
    struct Visit {
        // The delays add up to 0, 1, 1.3, 2.1 and 4.1 days, which fall on days 0, 1, 1, 2 and 4.
        // The third visit repeats day 1 and gets nothing, the fourth continues the streak, and the
        // fifth has skipped day 3 and starts again at 1.
        const char* name;
        double daysLater;
        int streak;    // 0: no reward opens by itself
        int paid;
    };
    // The clock starts at midnight UTC.
    const std::vector<Visit> visits{
        {"first launch ever", 0, 1, 200},
        {"the next day", 1, 2, 300},
        {"later the same day", 0.3, 0, 0},
        {"the day after", 0.8, 3, 400},
        {"after a day missed", 2, 1, 200},
    };
    GameData::getInstance()->activatePetByPetIndex(0);
    for (const Visit& visit : visits) {
        // One strength is taken before each visit to show whether the pet recovers. The same-day
        // visit leaves it at 4. The next visit takes it to 3 and still finds 5, so a new day fills
        // the pet up rather than adding one.
        GameData::getInstance()->reducePetsPhysicalByPetIndex(0);
        const int before = coins();
        // The first visit launches straight away, with no earlier run to end.
        ASSERT_NE(visit.daysLater > 0 ? comeBackAfter(visit.daysLater) : launchToMenu(), nullptr) << visit.name;
        DailyRewardLayer* panel = rewardOpenedByItself();
        EXPECT_EQ(coins() - before, visit.paid) << visit.name;
        EXPECT_EQ(GameData::getInstance()->getPetPhysicalByPetIdnex(0), visit.streak ? 5 : 4)
            << visit.name << ": pets recover once per new day";
        if (!visit.streak) {
            EXPECT_EQ(panel, nullptr) << visit.name;
            continue;
        }
        ASSERT_NE(panel, nullptr) << visit.name;
        EXPECT_EQ(stampedDays(panel), visit.streak) << visit.name;
        EXPECT_EQ(GameData::getInstance()->getContinuousLogonDays(), visit.streak) << visit.name;
        // As stored, under the record's keys.
        EXPECT_EQ(stored("adg23tawrh"), std::to_string(visit.streak)) << visit.name;
        EXPECT_EQ(stored("asdg4yej"), std::to_string(today())) << visit.name;
        EXPECT_EQ(stored("ayezzs5se"), "1") << visit.name;
        // Waits out the stamp's animation, after which the newest stamp must rest at its natural
        // size. Days count from 1 and items from 0, hence the minus one.
        game.advance(AwardItem::kStampSeconds);
        EXPECT_EQ(panel->getAwardItem(visit.streak - 1)->getStamp()->getScale(), 1.0f);
        game.tapNode(panel->getCloseButton());
        EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    }
}

TEST_F(DailyReward, PaysNothingMoreThatDayFromTheButtonAfterTheMapOrARestart) {
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(rewardOpenedByItself(), nullptr);
    // The balance after the day's one payment. Each later way back to the reward is measured
    // against it.
    const int paidOnce = coins();
    game.pressBack();

    game.tapNode(menu->getStartButton());
    game.runFrames(1);
    ASSERT_NE(game.map(), nullptr);
    // Lets the map finish scrolling before its return button is looked up and tapped.
    game.advance(ChooseLevelLayer::kScrollSeconds + 0.1);
    eng::MenuItem* back = game.mapReturnButton();
    ASSERT_NE(back, nullptr) << "the map's return button";
    game.tapNode(back);
    game.runFrames(1);
    // The menu fetched at the start belonged to a scene since replaced, so it is fetched anew.
    menu = game.menu();
    ASSERT_NE(menu, nullptr) << "the map's return button leads to the menu";
    EXPECT_EQ(rewardOpenedByItself(), nullptr) << "the same day";

    game.tapNode(menu->getLogonButton());
    auto* panel = game.panel<DailyRewardLayer>(TAG_PANEL);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), Z_PANEL);
    EXPECT_EQ(stampedDays(panel), 1);
    EXPECT_EQ(coins(), paidOnce);

    // The clock started at midnight, so half a day later is still the same UTC day, even with the
    // seconds played so far.
    menu = comeBackAfter(0.5);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(rewardOpenedByItself(), nullptr);
    game.tapNode(menu->getLogonButton());
    ASSERT_NE(game.panel<DailyRewardLayer>(TAG_PANEL), nullptr);
    EXPECT_EQ(coins(), paidOnce) << "a restart the same day pays the day only once";
}

TEST_F(DailyReward, FromTheEighthDayOnEveryDayIsStampedAndPaysTheSeventhDaysCoins) {
    GameData* record = GameData::getInstance();
    record->setContinuousLogonDays(9);
    // With yesterday as the last visit this launch counts as consecutive, and the streak goes from
    // 9 to 10.
    record->setLastLogonDaysFrom1970(today() - 1);
    const int before = coins();
    ASSERT_NE(launchToMenu(), nullptr);
    DailyRewardLayer* panel = rewardOpenedByItself();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(record->getContinuousLogonDays(), 10);
    // The panel has only seven items, so a streak of 10 stamps all seven and pays the amount of
    // the last. Its label still says day 7, not 10.
    EXPECT_EQ(stampedDays(panel), 7);
    EXPECT_EQ(coins() - before, 800);
    EXPECT_EQ(panel->getAwardItem(6)->getAmountLabel()->getString(), "800");
    EXPECT_EQ(panel->getAwardItem(6)->getDayLabel()->getString(), KivTools::getFormattedString(textOf("award_day"), 7));
}

} // namespace
