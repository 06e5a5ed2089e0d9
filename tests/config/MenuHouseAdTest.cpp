// The house ads on the main menu, as a player launches the game against a configuration
// server: the button appears once its pictures are downloaded and comes back from disk on
// later runs without the picture server; the dialog ad opens when the menu does.

#include "config/KivBtnAdNode.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Scene.h"
#include "guide/GuideManager.h"
#include "kit/KivTools.h"
#include "progress/GameData.h"
#include "screens/BubbleApp.h"
#include "screens/MenuLayer.h"
#include "tests/config/ConfigFixture.h"

namespace {

MenuLayer* findMenu(eng::Node* root) {
    if (!root) return nullptr;
    if (auto* menu = dynamic_cast<MenuLayer*>(root)) return menu;
    for (const auto& child : root->getChildren())
        if (MenuLayer* menu = findMenu(child.get())) return menu;
    return nullptr;
}

class MenuHouseAd : public ConfigFixture {
protected:
    std::string document() {
        return R"({"channel_setting": {"in_review_version": "0.0.1"},
          "kiv_btn_ad": {"is_ad_enable": true, "ad_list": [{"nor_ad_url": ")" + pictures.url("/ads/nor.png") +
               R"(", "dow_ad_url": ")" + pictures.url("/ads/dow.png") + R"(", "click_url": "https://a.example.org/"}]},
          "kiv_dialog_ad": {"is_ad_enable": true, "ad_list": [{"ad_msg_en": "Try Pet House!",
               "ad_url": "https://p.example.org/"}]}})";
    }
    // Starts the game as the player does and waits for the menu (the document arrives meanwhile).
    // `documentFirst`: the document is in before the menu opens, however fast start-up runs
    // (the menu decides on the update offer as it opens).
    MenuLayer* launchToMenu(bool waitForDownloads = true, bool documentFirst = false) {
        GuideManager::getInstance()->setIsGuideOpened(false);
        // Been here today: no daily reward over the menu.
        GameData::getInstance()->setLastLogonDaysFrom1970(KivTools::kivGetMillisecond() / MenuLayer::kMillisecondsPerDay);
        app = std::make_unique<BubbleApp>();
        app->setConfigUrl(docUrl());
        app->onLaunch();
        game.runFrames(1); // the splash replaces the menu of an earlier run
        if (documentFirst) {
            EXPECT_TRUE(settle());
        }
        for (int frame = 0; frame < 100 && !findMenu(game.runningScene()); ++frame) game.runFrames(1);
        MenuLayer* menu = findMenu(game.runningScene());
        EXPECT_NE(menu, nullptr);
        if (menu && waitForDownloads) {
            EXPECT_TRUE(settle());
        }
        return menu;
    }
    int dialogsShown() { return game.host().count("showWebDialog"); }

    std::unique_ptr<BubbleApp> app;
};

TEST_F(MenuHouseAd, TheButtonShowsOnceItsPicturesAreDownloadedAndAgainFromDiskWithoutTheServer) {
    server.serve(kDocPath, document());
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->getHouseAdButton()->getIsShown()); // the picture server has nothing yet
    game.advance(MenuLayer::kHouseAdDelay + 0.05);
    EXPECT_EQ(dialogsShown(), 1);
    EXPECT_EQ(game.host().calls().back().args.at(0), "Try Pet House!");

    // Next run: the pictures come slowly, after the menu is up.
    game.restartGame();
    KivConfigManager::setRequestTimeouts(2, 3);
    pictures.serve("/ads/nor.png", ConfigTestServer::Reply{200, pngBytes(), false, std::string::npos, 500});
    servePicture("/ads/dow.png");
    menu = launchToMenu(false);
    ASSERT_NE(menu, nullptr);
    ASSERT_GT(eng::HttpClient::getInstance()->outstanding(), 0u) << "the pictures came before the menu";
    EXPECT_FALSE(menu->getHouseAdButton()->getIsShown());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(menu->getHouseAdButton()->getIsShown());

    pictures.stop();
    game.restartGame();
    menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->getHouseAdButton()->getIsShown());
    EXPECT_EQ(pictures.requests("/ads/nor.png"), 2); // none in the last run
}

TEST_F(MenuHouseAd, ALaunchFetchesTheDocumentOnceWhereverThePlayerGoes) {
    server.serve(kDocPath, document());
    servePicture("/ads/nor.png");
    servePicture("/ads/dow.png");
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    // Menu, map and back, twice, over more than the time between the two fetches once seen.
    for (int round = 0; round < 2; ++round) {
        game.advance(3);
        menu = findMenu(game.runningScene());
        ASSERT_NE(menu, nullptr);
        game.tap(menu->getStartButton()->convertToWorldSpace(
            eng::Vec2(menu->getStartButton()->getContentSize().width / 2, menu->getStartButton()->getContentSize().height / 2)));
        game.advance(3);
        game.pressBack();
        game.advance(1);
    }
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests(kDocPath), 1);
}

TEST_F(MenuHouseAd, AnUpdateOfferTakesThePlaceOfTheDialogAd) {
    game.host().setAppVersion("1.0.1");
    server.serve(kDocPath, R"({"channel_setting": {"in_review_version": "0.0.1"},
        "update_setting": {"is_update_enable": true, "update_version": "1.1.0", "update_msg": "Update!",
                           "update_url": "https://u.example.org/"},
        "kiv_dialog_ad": {"is_ad_enable": true, "ad_list": [{"ad_msg": "ad"}]}})");
    ASSERT_NE(launchToMenu(true, true), nullptr);
    game.advance(MenuLayer::kHouseAdDelay + 0.05);
    ASSERT_EQ(dialogsShown(), 1);
    EXPECT_EQ(game.host().calls().back().args.at(0), "Update!");
}

} // namespace
