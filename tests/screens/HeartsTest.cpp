// The hearts panel's offers and the menu's heart sign.

#include "tests/screens/ScreenTestSupport.h"

#include "engine/platform/Device.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/DesktopHost.h"
#include "progress/GameData.h"
#include "screens/CheckHeartButton.h"
#include "screens/HeartLayer.h"
#include "screens/StoreLayer.h"
#include "ui/PanelTags.h"
#include "ui/SceneResources.h"

#include <gtest/gtest.h>

namespace {

// Panels are opened on an empty scene, so nothing of the map or the menu lies beneath them. The
// record starts with 9 hearts and each test spends what it needs.
class Hearts : public ::testing::Test {
protected:
    void SetUp() override {
        game.launch();
        game.runScene(eng::Scene::create());
    }
    void spendHearts(int n) {
        for (int i = 0; i < n; ++i) GameData::getInstance()->consumeOneHeart();
    }
    void setCoins(int coins) {
        GameData* record = GameData::getInstance();
        // The record can only add, so the difference is added, and it may be negative: going from
        // 200 to 15 adds -185. The cast to `int` comes before the subtraction because the stored
        // value is unsigned and would wrap around.
        record->addMoney(coins - static_cast<int>(record->getPlayerMoney().getValue()));
    }
    // The scene owns the panel; the returned pointer is good until the panel is closed. Hearts
    // must be spent before this call, since a panel built with full hearts lacks the countdown and
    // the fill-up button.
    HeartLayer* openPanel() {
        game.scene()->addChild(HeartLayer::create(), Z_PANEL, TAG_PANEL);
        return game.panel<HeartLayer>(TAG_PANEL);
    }
    ScreenHarness game;
};

TEST_F(Hearts, FillingUpWithExactlyTheCoinsTurnsThePanelFullOnTheNextFrame) {
    spendHearts(1);
    // Exactly the price of one heart, so having just enough must count as enough and leave 0.
    setCoins(15);
    HeartLayer* panel = openPanel();
    EXPECT_EQ(panel->getPriceLabel()->getString(), "15");
    game.tapNode(panel->getFillUpButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerMoney(), 0u);
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 9u);
    // A full record has no refill running, which shows as 0.
    EXPECT_EQ(GameData::getInstance()->getFillHeartTimeSec(), 0);
    EXPECT_EQ(game.host().lastToast(), KivTextManager::getStringByName("energy_fill_up"));
    // The tap changes only the record; the panel follows on its next frame.
    game.runFrames(1);
    EXPECT_TRUE(panel->getContinueButton()->isVisible());
    EXPECT_FALSE(panel->getFillUpButton()->isVisible());
    EXPECT_FALSE(panel->getWatchAdButton()->isVisible());
    game.tapNode(panel->getContinueButton());
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
}

TEST_F(Hearts, TooFewCoinsSpendNothingAndOpenTheStore) {
    spendHearts(9);
    // One coin short of the 135 that nine hearts cost. Nothing may be spent in part: coins and
    // hearts both stay as they were.
    setCoins(134);
    HeartLayer* panel = openPanel();
    game.tapNode(panel->getFillUpButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerMoney(), 134u);
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 0u);
    EXPECT_NE(game.panel<StoreLayer>(TAG_STORE_PANEL), nullptr);
    EXPECT_NE(game.panel<HeartLayer>(TAG_PANEL), nullptr) << "the hearts panel waits beneath the store";
}

TEST_F(Hearts, AnAdvertisementGivesOneHeart) {
    spendHearts(1);
    HeartLayer* panel = openPanel();
    // The harness's host shows no advertisement until it is told to, so the first tap must leave
    // the hearts at 8. Only the second, with the answer set to true, earns one.
    game.tapNode(panel->getWatchAdButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 8u) << "no advertisement was shown";

    game.host().setInterstitialResult(true);
    game.tapNode(panel->getWatchAdButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 9u);
    EXPECT_EQ(GameData::getInstance()->getFillHeartTimeSec(), 0);
    // The thanks must name the number of hearts given.
    EXPECT_NE(game.host().lastToast().find('1'), std::string::npos) << game.host().lastToast();
    game.runFrames(1);
    EXPECT_TRUE(panel->getContinueButton()->isVisible());
}

TEST_F(Hearts, OnTheDesktopTheHeartAndItsThanksComeOnlyOnceTheAdvertisementHasGone) {
    DesktopHost desktop;
    // This host really shows something for a while, unlike the harness's, which answers at once.
    // That makes it possible to see when the reward arrives.
    Host::setCurrent(&desktop);
    spendHearts(1);
    HeartLayer* panel = openPanel();
    game.tapNode(panel->getWatchAdButton());
    auto shown = [this](int tag) { return game.scene()->getChildByTag(tag) != nullptr; };
    // Checks every frame and stops 0.05 s before the end, so that rounding in the frame times
    // cannot decide the result. The 0.1 s after the loop then carries the game past the end.
    for (double t = 0; t < DesktopHost::kAdvertisementSeconds - 0.05; t += eng::testing::Harness::kFrame) {
        ASSERT_TRUE(shown(DesktopHost::kAdvertisementTag)) << "at " << t << " s";
        EXPECT_FALSE(shown(DesktopHost::kToastTag)) << "thanks while the advertisement shows, at " << t << " s";
        EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 8u) << "rewarded during the advertisement, at " << t << " s";
        game.runFrames(1);
    }
    game.advance(0.1);
    EXPECT_FALSE(shown(DesktopHost::kAdvertisementTag));
    EXPECT_TRUE(shown(DesktopHost::kToastTag));
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 9u);
    // `desktop` ends with this test, so the harness's host becomes the current one again before
    // that.
    Host::setCurrent(&game.host());
}

TEST_F(Hearts, APanelOpenedWithFullHeartsOffersOnlyToContinue) {
    HeartLayer* panel = openPanel();
    EXPECT_EQ(panel->getHeartsLabel()->getString(), "9/9");
    // Opened full, the panel never builds these two, so their accessors return null. A panel that
    // fills up while open keeps them and only hides them. Code that uses them has to allow for
    // both.
    EXPECT_EQ(panel->getCountdownLabel(), nullptr);
    EXPECT_EQ(panel->getFillUpButton(), nullptr);
    EXPECT_TRUE(panel->getContinueButton()->isVisible());
    EXPECT_EQ(panel->getInfoLabel()->getString(), KivTextManager::getStringByName("energy_full_str"));
}

// Nothing on the panel covers anything else, in the missing and in the full state.
void expectReadableLayout(HeartLayer* panel) {
    auto box = [](const eng::Node* n) { return ScreenHarness::boxOnScreen(n); };
    // The heart icon has no accessor, so it is found by its picture among the nodes beside the
    // count.
    const eng::Node* heart = findNode<eng::Sprite>(panel->getHeartsLabel()->getParent(), [](eng::Sprite* s) {
        return s->isFrameDisplayed(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("icon_heart.png"));
    });
    ASSERT_NE(heart, nullptr);
    const eng::Rect count = box(panel->getHeartsLabel());
    EXPECT_FALSE(count.intersectsRect(box(heart))) << "the count sits on the heart";
    EXPECT_FALSE(count.intersectsRect(box(panel->getInfoLabel())));
    // Null in a panel opened full and hidden in one that filled up while open; only a visible
    // countdown can run into anything.
    if (panel->getCountdownLabel() && panel->getCountdownLabel()->isVisible()) {
        EXPECT_FALSE(box(panel->getCountdownLabel()).intersectsRect(box(panel->getInfoLabel())))
            << "the countdown runs into its words";
        EXPECT_FALSE(box(panel->getCountdownLabel()).intersectsRect(count));
    }
    const eng::Rect plate = box(panel->getHeartsLabel()->getParent());
    EXPECT_LE(box(panel->getInfoLabel()).getMaxX(), plate.getMaxX());
    const eng::Rect advice = box(panel->getAdviceLabel());
    // y grows upwards, so the top of the advice must be no higher than the bottom of the plate.
    EXPECT_LE(advice.getMaxY(), plate.getMinY()) << "the advice runs into the plate";
    for (const eng::Node* button : {static_cast<const eng::Node*>(panel->getContinueButton()),
                                    static_cast<const eng::Node*>(panel->getFillUpButton()),
                                    static_cast<const eng::Node*>(panel->getWatchAdButton())}) {
        if (!button || !button->isVisible()) continue;
        EXPECT_FALSE(advice.intersectsRect(box(button))) << "advice behind a button";
    }
}

TEST_F(Hearts, EveryPartStaysReadableAndTheFullPanelNoLongerAdvisesFillingUp) {
    for (const char* language : {"en", "zh"}) {
        SCOPED_TRACE(language);
        eng::Device::setLanguageOverride(language);
        // The text manager is dropped after the override is set, so that it is built again with
        // the texts of the new language.
        KivTextManager::releaseInstance();
        // Works in the second round too, because `fillHeart()` below has brought the hearts back
        // to 9 by then.
        spendHearts(9);
        HeartLayer* panel = openPanel();
        expectReadableLayout(panel);
        EXPECT_EQ(panel->getAdviceLabel()->getString(), KivTextManager::getStringByName("energy_recovery_advise"));

        GameData::getInstance()->fillHeart();
        game.runFrames(1);
        expectReadableLayout(panel);
        const std::string fullAdvice = KivTextManager::getStringByName("energy_full_advise");
        EXPECT_FALSE(fullAdvice.empty());
        EXPECT_EQ(panel->getAdviceLabel()->getString(), fullAdvice);
        // Removed before the next one opens under the same tag, so that `openPanel()` cannot
        // return the old panel. The full state is thus seen both ways: reached while open, and
        // from the start.
        panel->removeFromParent();

        HeartLayer* full = openPanel();
        expectReadableLayout(full);
        EXPECT_EQ(full->getAdviceLabel()->getString(), fullAdvice);
        full->removeFromParent();
    }
    // Neither the language nor the texts of the last round may reach the tests that follow.
    eng::Device::setLanguageOverride("");
    KivTextManager::releaseInstance();
}

TEST_F(Hearts, TheHeartSignCountsDownOnceASecondAndOpensThePanel) {
    // The sign draws from the menu's sheet, which no menu has loaded here, so the test holds it
    // for as long as the sign is in use.
    SceneResources menuSheet;
    menuSheet.addAtlas("menu/menu.plist", "menu/menu.png");
    spendHearts(1);
    auto sign = CheckHeartButton::create();
    sign->setPosition(375, 1200);
    game.scene()->addChild(sign);
    EXPECT_EQ(sign->getHeartsLabel()->getString(), "8/9");
    ASSERT_NE(sign->getCountdownLabel(), nullptr);
    EXPECT_EQ(sign->getCountdownLabel()->getString(), "03:00");
    // One missing heart takes 180 s. The extra half second puts this safely between two updates:
    // 60 of them have passed, and 120 s read as "02:00". With the 120 s below, 180.5 s are over
    // and the heart is back.
    game.advance(60.5);
    EXPECT_EQ(sign->getCountdownLabel()->getString(), "02:00");
    game.advance(120);
    EXPECT_FALSE(sign->getCountdownLabel()->isVisible());
    EXPECT_EQ(sign->getHeartsLabel()->getString(), "9/9");

    game.tapNode(sign->getButton());
    EXPECT_NE(game.panel<HeartLayer>(TAG_PANEL), nullptr);

    auto full = CheckHeartButton::create();
    EXPECT_EQ(full->getHeartsLabel()->getString(), "9/9");
    // Like the panel, a sign built with full hearts has no countdown at all, while the one above
    // only hid its own.
    EXPECT_EQ(full->getCountdownLabel(), nullptr);
}

} // namespace

// Continue on the full panel sits almost where Play is on the menu beneath: the next tap there,
// however soon, is Play's.
TEST(HeartsFromTheMenu, PlayAnswersRightAfterTheFullHeartsPanelIsClosed) {
    for (double wait : {0.1, 0.3, 0.6, 0.7, 0.8, 1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "Play tapped " << wait << " s after Continue");
        ScreenHarness game;
        ScreenHarness::tutorialOff();
        // The time divided by the length of a day gives today's number, so the player counts as
        // having been here already and no daily reward opens over the menu. It is set before the
        // launch because the menu decides this when it starts.
        GameData::getInstance()->setLastLogonDaysFrom1970(KivTools::kivGetMillisecond() / MenuLayer::kMillisecondsPerDay);
        MenuLayer* menu = game.launchToMenu();
        ASSERT_NE(menu, nullptr);
        game.advance(0.5);
        game.tapNode(menu->getHeartSign()->getButton());
        game.runFrames(1);
        auto* hearts = game.panel<HeartLayer>(TAG_PANEL);
        ASSERT_NE(hearts, nullptr);
        // No heart has been spent, so the panel opens full and Continue is there at once.
        ASSERT_TRUE(hearts->getContinueButton()->isVisible());
        // Presses held as a mouse click holds them, a few frames each.
        auto click = [&](const eng::Vec2& at) {
            game.touchDown(at);
            game.advance(0.1);
            game.touchUp(at);
        };
        // Taken while the button still exists; the click closes the panel that holds it.
        const eng::Vec2 continueAt = ScreenHarness::centreOnScreen(hearts->getContinueButton());
        click(continueAt);
        game.runFrames(1);
        ASSERT_EQ(game.panel<HeartLayer>(TAG_PANEL), nullptr);
        game.advance(wait);
        // Nearly the same spot, 5 units higher, where Play now lies uncovered. If the tap reaches
        // it, the map is showing two frames later.
        click(continueAt + eng::Vec2(0, 5));
        game.runFrames(2);
        EXPECT_NE(game.map(), nullptr) << "Play did nothing";
    }
}
