#include "config/WatchAdsManager.h"
#include "engine/platform/Device.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

class WatchAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Device::setLanguageOverride("en");
        game.addAssetDir(std::string(BUBBLE_TEST_DIR) + "/../support/fixtures");
        game.host().setInterstitialResult(true);
    }
    void TearDown() override { eng::Device::resetForTests(); }
    bool watch() { return WatchAdsManager::getInstance()->watchAd([] {}); }
    int adsAsked() { return game.host().count("showInterstitial"); }

    GameHarness game;
};

TEST_F(WatchAdsTest, AdvertisementsAreSpacedTwentySecondsApart) {
    EXPECT_TRUE(watch()); // the first after a start is never refused for pacing
    EXPECT_EQ(adsAsked(), 1);

    game.clock().advance(19);
    EXPECT_FALSE(watch());
    EXPECT_EQ(adsAsked(), 1);
    EXPECT_EQ(game.host().lastToast(), "Please wait a moment");

    game.clock().advance(1);
    EXPECT_TRUE(watch());
    EXPECT_EQ(adsAsked(), 2);
}

TEST_F(WatchAdsTest, RefusedOrUnshownAdvertisementsDoNotRestartThePause) {
    EXPECT_TRUE(watch());
    game.advance(10);
    EXPECT_FALSE(watch()); // too early
    game.host().setInterstitialResult(false);
    game.advance(10);
    EXPECT_FALSE(watch()); // the host had none to show: no message of ours
    EXPECT_EQ(game.host().toasts().size(), 1u);
    game.host().setInterstitialResult(true);
    EXPECT_TRUE(watch()); // still judged against the first one, 20 s ago
    EXPECT_EQ(adsAsked(), 3);
}

TEST_F(WatchAdsTest, PacingStartsAfreshWithTheGame) {
    EXPECT_TRUE(watch());
    game.restartGame();
    EXPECT_TRUE(watch());
}
