// The hearts panel's offers and the menu's heart sign.

#include "tests/screens/ScreenTestSupport.h"

#include "kit/KivTextManager.h"
#include "progress/GameData.h"
#include "screens/CheckHeartButton.h"
#include "screens/HeartLayer.h"
#include "ui/PanelTags.h"
#include "ui/SceneResources.h"

#include <gtest/gtest.h>

namespace {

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
        record->addMoney(coins - static_cast<int>(record->getPlayerMoney().getValue()));
    }
    HeartLayer* openPanel() {
        game.scene()->addChild(HeartLayer::create(), Z_PANEL, TAG_PANEL);
        return game.panel<HeartLayer>(TAG_PANEL);
    }
    ScreenHarness game;
};

TEST_F(Hearts, FillingUpWithExactlyTheCoinsTurnsThePanelFullOnTheNextFrame) {
    spendHearts(1);
    setCoins(15);
    HeartLayer* panel = openPanel();
    EXPECT_EQ(panel->getPriceLabel()->getString(), "15");
    game.tapNode(panel->getFillUpButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerMoney(), 0u);
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 9u);
    EXPECT_EQ(GameData::getInstance()->getFillHeartTimeSec(), 0);
    EXPECT_EQ(game.host().lastToast(), KivTextManager::getStringByName("energy_fill_up"));
    game.runFrames(1);
    EXPECT_TRUE(panel->getContinueButton()->isVisible());
    EXPECT_FALSE(panel->getFillUpButton()->isVisible());
    EXPECT_FALSE(panel->getWatchAdButton()->isVisible());
    game.tapNode(panel->getContinueButton());
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
}

TEST_F(Hearts, TooFewCoinsSpendNothingAndSaySo) {
    spendHearts(9);
    setCoins(134);
    HeartLayer* panel = openPanel();
    game.tapNode(panel->getFillUpButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerMoney(), 134u);
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 0u);
    EXPECT_EQ(game.host().lastToast(), KivTextManager::getStringByName("not_enough_gold"));
    EXPECT_NE(game.panel<HeartLayer>(TAG_PANEL), nullptr);
}

TEST_F(Hearts, AnAdvertisementGivesOneHeart) {
    spendHearts(1);
    HeartLayer* panel = openPanel();
    game.tapNode(panel->getWatchAdButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 8u) << "no advertisement was shown";

    game.host().setInterstitialResult(true);
    game.tapNode(panel->getWatchAdButton());
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 9u);
    EXPECT_EQ(GameData::getInstance()->getFillHeartTimeSec(), 0);
    EXPECT_NE(game.host().lastToast().find('1'), std::string::npos) << game.host().lastToast();
    game.runFrames(1);
    EXPECT_TRUE(panel->getContinueButton()->isVisible());
}

TEST_F(Hearts, APanelOpenedWithFullHeartsOffersOnlyToContinue) {
    HeartLayer* panel = openPanel();
    EXPECT_EQ(panel->getHeartsLabel()->getString(), "9/9");
    EXPECT_EQ(panel->getCountdownLabel(), nullptr);
    EXPECT_EQ(panel->getFillUpButton(), nullptr);
    EXPECT_TRUE(panel->getContinueButton()->isVisible());
    EXPECT_EQ(panel->getInfoLabel()->getString(), KivTextManager::getStringByName("energy_full_str"));
}

TEST_F(Hearts, TheHeartSignCountsDownOnceASecondAndOpensThePanel) {
    SceneResources menuSheet;
    menuSheet.addAtlas("menu/menu.plist", "menu/menu.png");
    spendHearts(1);
    auto sign = CheckHeartButton::create();
    sign->setPosition(375, 1200);
    game.scene()->addChild(sign);
    EXPECT_EQ(sign->getHeartsLabel()->getString(), "8/9");
    ASSERT_NE(sign->getCountdownLabel(), nullptr);
    EXPECT_EQ(sign->getCountdownLabel()->getString(), "03:00");
    game.advance(60.5);
    EXPECT_EQ(sign->getCountdownLabel()->getString(), "02:00");
    game.advance(120);
    EXPECT_FALSE(sign->getCountdownLabel()->isVisible());
    EXPECT_EQ(sign->getHeartsLabel()->getString(), "9/9");

    game.tapNode(sign->getButton());
    EXPECT_NE(game.panel<HeartLayer>(TAG_PANEL), nullptr);

    auto full = CheckHeartButton::create();
    EXPECT_EQ(full->getHeartsLabel()->getString(), "9/9");
    EXPECT_EQ(full->getCountdownLabel(), nullptr);
}

} // namespace
