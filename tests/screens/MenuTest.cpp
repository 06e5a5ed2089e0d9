// The main menu: which buttons a channel and host get and where they stand, what each leads
// to, free coins for an advertisement, the value pack leaving once bought, the house-ad
// hooks, and the back key with and without a panel open.

#include "tests/screens/MenuFixture.h"
#include "tests/screens/ShotChecks.h"

#include "config/KivBtnAdNode.h"
#include "config/KivDialogAdManager.h"
#include "config/KivInterstitialManager.h"
#include "engine/platform/AudioSilentEngine.h"
#include "guide/GuideLayer.h"
#include "guide/GuideManager.h"
#include "platform/DesktopHost.h"
#include "screens/BuyMoneyButton.h"
#include "screens/CheckHeartButton.h"
#include "screens/DailyRewardLayer.h"
#include "screens/ExitConfirm.h"
#include "screens/HeartLayer.h"
#include "screens/MenuScene.h"
#include "screens/PetLayer.h"
#include "screens/SettingLayer.h"
#include "screens/ValuePackLayer.h"
#include "screens/WXSharePanel.h"
#include "ui/PromptLayer.h"

#include <functional>
#include <vector>

namespace {

using namespace menutest;
using Getter = eng::MenuItem* (MenuLayer::*)() const;

// One expected button of a layout case. The getter is a pointer to a member function, so a single
// loop can ask any menu for any button. fx and fy are multiplied by 750 and 1334, the screen's
// size in points.
struct Placed {
    const char* name;
    Getter button;
    // Picks the point that is measured: the middle of the lower edge, which stays put while a
    // button breathes, or the centre.
    bool standsOnItsLowerEdge; // else placed by its centre
    float fx, fy;              // fractions of the screen; fx < 0: the build has no such button
};

// The four switches are set before the menu is launched. A case need not name every button, and
// one that is left out is simply not checked in that case.
struct LayoutCase {
    const char* name;
    bool comment, wx, store, freeGold;
    std::vector<Placed> expected;
};

// The test is for any negative fx, so the fy beside it is never read and stands as 0.
constexpr float kAbsent = -1;

class MenuTest : public MenuFixture {
protected:
    // Returns a check instead of an answer, so a table can be filled before any panel is open; the
    // lookup by type and tag runs each time the check is called. It holds the fixture's pointer
    // and so must not outlive the test.
    template <class Panel>
    std::function<bool()> panelOf() {
        return [this] { return game.panel<Panel>(TAG_PANEL) != nullptr; };
    }
};

TEST(Menu, ButtonsFillTheirSlotsInTableOrderWithWhatTheChannelAndHostOffer) {
    // The first case turns every switch on and still expects no leaderboard, as none of the four
    // brings it. The later cases list only what their switches change, with a few neighbours that
    // must keep their slots when others are missing.
    const std::vector<LayoutCase> cases{
        {"everything offered", true, true, true, true,
         {{"pet", &MenuLayer::getPetButton, true, 0.11f, 0.69f},
          {"log-on", &MenuLayer::getLogonButton, true, 0.11f, 0.57f},
          {"comment", &MenuLayer::getCommentButton, true, 0.11f, 0.45f},
          {"start", &MenuLayer::getStartButton, true, 0.5f, 0.35f},
          {"leaderboard", &MenuLayer::getLeaderboardButton, true, kAbsent, 0},
          {"settings", &MenuLayer::getSettingButton, true, 0.12f, 0},
          {"share", &MenuLayer::getShareButton, true, 0.9f, 0},
          {"free coins", &MenuLayer::getFreeGoldButton, false, 0.89f, 0.88f},
          {"value pack", &MenuLayer::getValuePackButton, false, 0.89f, 0.76f}}},
        {"comment hidden", false, true, true, true,
         {{"pet", &MenuLayer::getPetButton, true, 0.11f, 0.69f},
          {"log-on", &MenuLayer::getLogonButton, true, 0.11f, 0.57f},
          {"comment", &MenuLayer::getCommentButton, true, kAbsent, 0}}},
        {"no WeChat, no leaderboard, no store, no free coins", true, false, false, false,
         {{"start", &MenuLayer::getStartButton, true, 0.5f, 0.35f},
          {"settings", &MenuLayer::getSettingButton, true, 0.12f, 0},
          {"share", &MenuLayer::getShareButton, true, kAbsent, 0},
          {"free coins", &MenuLayer::getFreeGoldButton, false, kAbsent, 0},
          {"value pack", &MenuLayer::getValuePackButton, false, kAbsent, 0}}},
    };
    for (const LayoutCase& c : cases) {
        // Each case gets a game of its own, because the menu takes the switches into account while
        // it is being built. Changing them afterwards would not test the layout.
        ScreenHarness game;
        ScreenHarness::tutorialOff();
        ChannelSwitches channel;
        ConfigLink::setCurrent(&channel);
        channel.comment = c.comment;
        channel.freeGold = c.freeGold;
        game.host().setSupportWX(c.wx);
        game.host().setShowStore(c.store);
        visitedToday();
        MenuLayer* menu = game.launchToMenu();
        // The link points at a local of this pass, so it is cleared before the first ASSERT, which
        // would return from the test and leave it pointing at a dead object. The menu is already
        // built and has had its use of the switches.
        ConfigLink::setCurrent(nullptr);
        ASSERT_NE(menu, nullptr) << c.name;
        game.advance(1); // the bottom row breathes about its lower edge
        for (const Placed& p : c.expected) {
            eng::MenuItem* button = (menu->*p.button)();
            // An absent button must be null, not merely hidden, and there is nothing to measure,
            // so the position checks are skipped.
            if (p.fx < 0) {
                EXPECT_EQ(button, nullptr) << c.name << ": " << p.name;
                continue;
            }
            ASSERT_NE(button, nullptr) << c.name << ": " << p.name;
            const eng::Vec2 seen =
                p.standsOnItsLowerEdge ? bottomCentre(button) : ScreenHarness::centreOnScreen(button);
            // One point of slack on each axis. The pet button at 0.11 and 0.69, for example, must
            // have its lower edge's middle within a point of x 82.5 and y 920.46.
            EXPECT_NEAR(seen.x, p.fx * 750, 1) << c.name << ": " << p.name;
            EXPECT_NEAR(seen.y, p.fy * 1334, 1) << c.name << ": " << p.name;
        }
    }
}

TEST_F(MenuTest, TheTitleStandsInTheSkyBetweenTheSignsAndTheEmblemTouchingNoButton) {
    everythingOffered();
    visitedToday();
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->getTitle(), nullptr);
    // Boxes are taken in screen coordinates, because the title, the buttons and the signs'
    // pictures have different parents and their own positions cannot be compared directly.
    const eng::Rect title = ScreenHarness::boxOnScreen(menu->getTitle());
    EXPECT_TRUE(insideOf(menu->getTitle(), menu)) << "the whole title is on screen";
    EXPECT_GE(title.getMinY(), MenuLayer::kEmblemTop * 1334) << "the title stays above the bubbles";

    std::vector<eng::Node*> others{menu->getPetButton(), menu->getLogonButton(), menu->getCommentButton(),
                                   menu->getFreeGoldButton(), menu->getValuePackButton(), menu->getStartButton()};
    // Every picture of the hanging signs (boards, bubbles, ropes) counts.
    const std::vector<eng::Node*> signs{menu->getHeartSign(), menu->getCoinSign()};
    for (eng::Node* sign : signs)
        sign->visitInDrawOrder([&](eng::Node* node) {
            // Only sprites are collected. Plain nodes draw nothing themselves, and their boxes
            // could report a clash where the player sees none.
            if (dynamic_cast<eng::Sprite*>(node)) others.push_back(node);
        }, false);
    for (eng::Node* other : others) {
        // With everything offered each of these buttons must exist, so a null is a failure here
        // and is not passed over.
        ASSERT_NE(other, nullptr);
        EXPECT_FALSE(title.intersectsRect(ScreenHarness::boxOnScreen(other)));
    }
}

TEST_F(MenuTest, EachButtonLeadsWhereItSays) {
    everythingOffered();
    visitedToday();
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(game.audio()->currentMusic(), MenuLayer::kMusic);

    // Both steps are functions, so the button is fetched and the outcome judged when the loop
    // reaches the row, not when the table is built.
    struct Case {
        const char* name;
        std::function<eng::Node*()> button;
        std::function<bool()> opened;
    };
    // All rows but the last expect a panel of a given type under the shared panel tag. The comment
    // button opens none, so its row looks for the call made to the host.
    const std::vector<Case> cases{
        {"pet house", [&] { return menu->getPetButton(); }, panelOf<PetLayer>()},
        {"daily reward", [&] { return menu->getLogonButton(); }, panelOf<DailyRewardLayer>()},
        {"value pack", [&] { return menu->getValuePackButton(); }, panelOf<ValuePackLayer>()},
        {"settings", [&] { return menu->getSettingButton(); }, panelOf<SettingLayer>()},
        {"share", [&] { return menu->getShareButton(); }, panelOf<WXSharePanel>()},
        {"hearts", [&] { return menu->getHeartSign()->getButton(); }, panelOf<HeartLayer>()},
        {"comment", [&] { return menu->getCommentButton(); }, [&] { return game.host().count("viewAppInStore") == 1; }},
    };
    for (const Case& c : cases) {
        game.tapNode(c.button());
        EXPECT_TRUE(c.opened()) << c.name;
        // Each row must end with no panel open, or the next tap would meet the panel and not the
        // menu. After the comment row there is nothing to close, so this press goes on to the menu
        // itself.
        game.pressBack(); // closes the panel again
        EXPECT_EQ(game.panel(TAG_PANEL), nullptr) << c.name << " closes with the back key";
    }
    EXPECT_EQ(game.host().count("showExitView"), 1) << "the comment opened no panel, so its back key asked to leave";

    game.tapNode(menu->getStartButton());
    // The scene change needs a frame to take effect before the map can be found.
    game.runFrames(1);
    EXPECT_NE(game.map(), nullptr) << "start leads to the level map";
}

TEST_F(MenuTest, FreeCoinsPayForAnAdvertisementAndRestFifteenSecondsEitherWay) {
    channel.freeGold = true;
    visitedToday();
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    eng::MenuItem* freeGold = menu->getFreeGoldButton();
    ASSERT_NE(freeGold, nullptr);
    // The sums below are relative to this, so the test does not depend on how many coins a new
    // record holds.
    const int before = coins();

    // The host's answer has to be in place before the tap that asks for it.
    game.host().setInterstitialResult(true);
    game.tapNode(freeGold);
    EXPECT_EQ(coins(), before + 100);
    EXPECT_EQ(game.host().lastToast(), KivTools::getFormattedString(textOf("view_ad_reward"), 100));
    EXPECT_FALSE(freeGold->isEnabled());
    EXPECT_EQ(countSpritesShowing(freeGold, "btn_freegold_menu_dis.png"), 1) << "it looks disabled";
    game.advance(1);
    game.tapNode(freeGold);
    // The count still standing at 1 shows that the resting button sent no second request. The
    // coins alone could not tell that from a request the host turned down.
    EXPECT_EQ(game.host().count("showInterstitial"), 1) << "a second press within 15 s does nothing";
    EXPECT_EQ(coins(), before + 100);
    // Together with the second above this makes 14.5 s of rest, still too early. The next 0.6 s
    // brings it to 15.1 s, just past the limit, so the two checks close in on the 15 s from both
    // sides.
    game.advance(13.5);
    EXPECT_FALSE(freeGold->isEnabled());
    game.advance(0.6);
    EXPECT_TRUE(freeGold->isEnabled());
    EXPECT_EQ(countSpritesShowing(freeGold, "btn_freegold_menu_dis.png"), 0);

    game.advance(6); // past the advertisements' pacing
    game.host().setInterstitialResult(false);
    game.tapNode(freeGold);
    EXPECT_EQ(game.host().lastToast(), textOf("ad_not_load"));
    // A refused advertisement pays nothing: the only gain is still the 100 from the first one. The
    // button rests all the same, so the rest hangs on the press and not on the reward.
    EXPECT_EQ(coins(), before + 100);
    EXPECT_FALSE(freeGold->isEnabled());
    game.advance(15.1);
    EXPECT_TRUE(freeGold->isEnabled()) << "back after 15 s though no advertisement was shown";
}

TEST_F(MenuTest, TheValuePackButtonGoesAsSoonAsThePackIsBoughtAndStaysAway) {
    game.host().setShowStore(true);
    visitedToday();
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu->getValuePackButton(), nullptr);
    GameData::getInstance()->addMoney(5); // other changes leave it
    EXPECT_TRUE(menu->getValuePackButton()->isVisible());
    // The purchase completes through the host with no value pack panel open, so the menu has to
    // react to it by itself. The button is only hidden at this point, and the getter still returns
    // it.
    game.host().completePurchase(GameData::kValuePackIndex);
    EXPECT_FALSE(menu->getValuePackButton()->isVisible());

    game.tapNode(menu->getStartButton());
    game.runFrames(1);
    // A second menu is built over the same record. It must not make the button at all, so a null
    // is expected here where the first menu had a hidden button.
    game.runScene(MenuScene::create());
    ASSERT_NE(game.menu(), nullptr);
    EXPECT_EQ(game.menu()->getValuePackButton(), nullptr);
}

TEST_F(MenuTest, HouseAdvertisementsAreAskedForHalfASecondAfterTheMenuComesUp) {
    visitedToday();
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    KivBtnAdNode* button = menu->getHouseAdButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getLocalZOrder(), MenuLayer::kHouseAdZ);
    // The same fractions of 750 by 1334 as in the layout table, which puts it at x 292.5 and y
    // 160.08.
    EXPECT_NEAR(button->getPosition().x, 0.39f * 750, 0.01f);
    EXPECT_NEAR(button->getPosition().y, 0.12f * 1334, 0.01f);
    // Still clear straight after the launch. Without this check the test would also pass if the
    // menu asked for the advertisement at once.
    EXPECT_FALSE(KivDialogAdManager::getInstance()->getIsOnlyShowOneTime());
    game.advance(MenuLayer::kHouseAdDelay + 0.02);
    EXPECT_TRUE(KivDialogAdManager::getInstance()->getIsOnlyShowOneTime());
    EXPECT_TRUE(KivInterstitialManager::getInstance()->getIsOnlyShowOneTime())
        << "no dialog advertisement was shown, so the interstitial is tried";
}

TEST_F(MenuTest, APetWaitingToBeVisitedBringsThePetHouseGuide) {
    // Guides are switched on and the pet is unlocked before the launch, so the menu comes up with
    // the visit already due and only the delay is left to wait for.
    GuideManager::getInstance()->setIsGuideOpened(true);
    GameData::getInstance()->activatePetByPetIndex(0);
    visitedToday();
    ASSERT_NE(launchToMenu(), nullptr);
    game.advance(MenuLayer::kGuideDelay + 0.02);
    // Only the presence of a guide under its tag is checked here. Which guide it is, and what it
    // frames, is checked by the last test.
    EXPECT_NE(game.scene()->getChildByTag(TAG_GUIDE), nullptr);
}

TEST_F(MenuTest, BackClosesTheDailyRewardFirstThenAsksTheHostToConfirmLeaving) {
    // The day's visit is left unmarked on purpose, so the daily reward opens by itself once its
    // delay is over.
    ASSERT_NE(launchToMenu(), nullptr);
    game.advance(MenuLayer::kDailyRewardDelay + 0.02);
    ASSERT_NE(game.panel<DailyRewardLayer>(TAG_PANEL), nullptr) << "a new player's first visit";
    game.pressBack();
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    // The first press is used up by the panel. If it also reached the menu, the host would be
    // asked to leave while the player only meant to close the reward.
    EXPECT_EQ(game.host().count("showExitView"), 0);
    game.pressBack();
    EXPECT_EQ(game.host().count("showExitView"), 1);
    EXPECT_NE(game.menu(), nullptr) << "the host decides; the game stays until it does";
}

TEST_F(MenuTest, OnTheDesktopBackAsksInTheGameAndOnlyLeaveEndsIt) {
    DesktopHost desktop;
    // The desktop host is given the game's own panel to ask with. The host used by the other tests
    // only counts the showExitView calls.
    desktop.setExitConfirm(showExitConfirm);
    Host::setCurrent(&desktop);
    visitedToday();
    ASSERT_NE(launchToMenu(), nullptr);
    auto* director = eng::Director::getInstance();

    game.pressBack();
    auto* confirm = game.panel<PromptLayer>(TAG_PANEL);
    ASSERT_NE(confirm, nullptr) << "the game's own confirm panel";
    EXPECT_FALSE(director->isEnded());
    game.tapNode(buttonShowingCaption(confirm, "str_exit_stay.png"));
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);

    game.pressBack();
    // The first press opens the confirm panel and the second closes it, without ending the game.
    game.pressBack();
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr) << "back on the confirm panel means stay";
    EXPECT_FALSE(director->isEnded());

    game.pressBack();
    // Fetched again, because the panel found earlier has been closed and its pointer must not be
    // used.
    confirm = game.panel<PromptLayer>(TAG_PANEL);
    ASSERT_NE(confirm, nullptr);
    game.tapNode(buttonShowingCaption(confirm, "str_exit_leave.png"));
    EXPECT_TRUE(director->isEnded());
    Host::setCurrent(&game.host());
}

} // namespace

TEST_F(MenuTest, ThePetHouseTipFramesThePetsButtonExactly) {
    GuideManager::getInstance()->setIsGuideOpened(true);
    GameData::getInstance()->activatePetByPetIndex(0);
    visitedToday();
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    game.advance(MenuLayer::kGuideDelay + 0.05);
    auto* guide = game.panel<GuideLayer>(TAG_GUIDE);
    ASSERT_NE(guide, nullptr);
    ASSERT_EQ(guide->getGuideType(), GUIDE_OPEN_PET_HOUSE);
    // The hole is the only area where the guide lets a touch through, so it has to lie over the
    // button as it is drawn on screen. The centre and the width are compared, each to within a
    // point; the height is not.
    const eng::Rect hole = guide->getTouchAvailableRect();
    const eng::Rect button = ScreenHarness::boxOnScreen(menu->getPetButton());
    EXPECT_NEAR(hole.getMidX(), button.getMidX(), 1.0f);
    EXPECT_NEAR(hole.getMidY(), button.getMidY(), 1.0f);
    EXPECT_NEAR(hole.size.width, button.size.width, 1.0f);
    EXPECT_TRUE(game.screenshot(shotchecks::shotPath("menu_pet_house_tip.png")));
}
