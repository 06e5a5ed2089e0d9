/*
 * Checks the bridge in both directions: the game's static calls must arrive at the host with their
 * arguments, and the host's reports of purchases, ratings and shares must turn into coins, toasts
 * and configuration reports. The recording host plays the other side, keeping calls as a method
 * name with text arguments and firing the callbacks on request. Fixture tests begin with 200
 * coins, which the expected sums build on. A pending share reward is held in KivGameUtils between
 * calls, and the outcome of the next WeChat share uses it up, so the order of those calls matters.
 */
#include "platform/HostCallbacks.h"
#include "platform/KivGameUtils.h"
#include "platform/KivPlatformHandler.h"
#include "platform/PlatformHandler.h"
#include "tests/platform/BridgeFixture.h"

TEST(HostDefaults, AGameWithoutAHostGetsTheDocumentedAnswers) {
    // A plain test without the fixture, so no harness puts a host in place; the current one is
    // cleared explicitly in case something else had set it.
    Host::setCurrent(nullptr);
    EXPECT_EQ(KivPlatformHandler::getAppVersion(), "1.0.0");
    EXPECT_EQ(PlatformHandler::getChannelId(), "kivan");
    EXPECT_FALSE(PlatformHandler::isShowStore());
    EXPECT_FALSE(PlatformHandler::isSupportWX());
    EXPECT_FALSE(PlatformHandler::showInterstitial());
    EXPECT_FALSE(PlatformHandler::isShowMoreGameBtn());
    EXPECT_FALSE(PlatformHandler::isShowShareBtn());
}

TEST_F(BridgeTest, CallsReachTheHostWithTheirArguments) {
    RecordingHost& host = game.host();
    host.setAppVersion("2.3.1");
    host.setChannelId("store9");
    host.setShowStore(true);
    host.setInterstitialResult(true);
    // The game's advertisement calls below take no argument. The bridge fetches this type from the
    // configuration and hands it to the host as "3".
    config.adShowType = 3;

    EXPECT_EQ(KivPlatformHandler::getAppVersion(), "2.3.1");
    EXPECT_EQ(PlatformHandler::getChannelId(), "store9");
    EXPECT_TRUE(PlatformHandler::isShowStore());
    EXPECT_FALSE(PlatformHandler::isSupportWX());
    KivPlatformHandler::purchaseItemByIndex(4);
    KivPlatformHandler::showWebDialog("Update?", "https://example.com/u", true);
    PlatformHandler::shareAppLinkToWX("https://example.com/s", "Title", "Play with me", 2);
    PlatformHandler::loadInterstitial();
    EXPECT_TRUE(PlatformHandler::showInterstitial());
    // Takes no address either: the one from the configuration reaches the host through openWebUrl.
    PlatformHandler::showMoreGame();

    EXPECT_EQ(host.purchases(), std::vector<int>{4});
    // Returns the arguments of the first call to that method. The marker keeps a call that did not
    // happen apart from one made without arguments.
    auto find = [&](const std::string& method) {
        for (const auto& c : host.calls())
            if (c.method == method) return c.args;
        return std::vector<std::string>{"<missing>"};
    };
    // The host records arguments as text, so true is compared as "1".
    EXPECT_EQ(find("showWebDialog"), (std::vector<std::string>{"Update?", "https://example.com/u", "1"}));
    EXPECT_EQ(find("shareAppLinkToWX"),
              (std::vector<std::string>{"https://example.com/s", "Title", "Play with me", "2"}));
    EXPECT_EQ(find("loadInterstitial"), std::vector<std::string>{"3"});
    EXPECT_EQ(find("showInterstitial"), std::vector<std::string>{"3"});
    EXPECT_EQ(find("openWebUrl"), std::vector<std::string>{"https://games.example.com/more"});
}

TEST_F(BridgeTest, EmptyPromptsAreNotShownAndLeaderboardsDoNothing) {
    KivPlatformHandler::showCommentDialog("");
    KivPlatformHandler::showShareDialog("");
    KivPlatformHandler::initGameCenter();
    KivPlatformHandler::submitScore(100, "board");
    KivPlatformHandler::showLeadboard("board");
    EXPECT_TRUE(game.host().calls().empty());
    EXPECT_FALSE(PlatformHandler::isShowLeaderboardBtn());

    // The same two calls with a text do reach the host, so it was the empty text that held them
    // back above.
    KivPlatformHandler::showCommentDialog("Rate us?");
    KivPlatformHandler::showShareDialog("Share?");
    EXPECT_EQ(game.host().count("showCommentDialog"), 1);
    EXPECT_EQ(game.host().count("showShareDialog"), 1);
}

TEST_F(BridgeTest, ACompletedPurchaseIsCreditedAndToasted) {
    game.host().completePurchase(2);
    // Item 2 brings 3498 coins, so the purse goes from 200 to 3698. The item without a reward must
    // change neither this sum nor the number of toasts.
    EXPECT_EQ(coins(), 200u + 3498u);
    EXPECT_EQ(game.host().toasts(), std::vector<std::string>{"Coins added!"});
    game.host().completePurchase(6); // no reward is defined for it
    EXPECT_EQ(coins(), 200u + 3498u);
    EXPECT_EQ(game.host().toasts().size(), 1u);
}

TEST_F(BridgeTest, RatingAndShareReportsGoToTheConfiguration) {
    game.host().finishComment();
    // The host gets the configuration's answer, which is false at first. Both requests are
    // recorded, whatever the answer, so shareGame appears twice in the list.
    EXPECT_FALSE(game.host().requestShareGame());
    config.shareAction = true;
    EXPECT_TRUE(game.host().requestShareGame());
    game.host().finishShare();
    EXPECT_EQ(config.reports,
              (std::vector<std::string>{"commentEnd", "shareGame", "shareGame", "shareEnd(reward)"}));
}

TEST_F(BridgeTest, ARewardedWeChatSharePaysOnceThenOnlyThanks) {
    config.shareReward = 150;
    // Two things decide the payment: this flag says that a reward is due, and the configuration
    // says how much. Here 200 + 150 gives 350.
    KivGameUtils::setShareReward(true);
    game.host().finishWxShare(true);
    EXPECT_EQ(coins(), 350u);
    EXPECT_EQ(game.host().toasts(), std::vector<std::string>{"You got 150 coins"});
    EXPECT_EQ(config.reports, std::vector<std::string>{"shareEnd"}); // recorded, reward not paid twice
    EXPECT_FALSE(KivGameUtils::getShareReward());

    // The first share cleared the flag, so the same report now brings thanks and no coins.
    game.host().finishWxShare(true);
    EXPECT_EQ(coins(), 350u);
    EXPECT_EQ(game.host().lastToast(), "Thanks for sharing");
}

TEST_F(BridgeTest, AFailedShareUsesUpThePendingReward) {
    config.shareReward = 150;
    KivGameUtils::setShareReward(true);
    game.host().finishWxShare(false);
    EXPECT_EQ(game.host().lastToast(), "Sharing failed");
    // If the failed share had left the flag set, this one would pay 150 and the purse would hold
    // 350.
    game.host().finishWxShare(true);
    EXPECT_EQ(coins(), 200u);
    EXPECT_EQ(game.host().lastToast(), "Thanks for sharing");
    // Neither the failed share nor the unpaid one is reported to the configuration, unlike the
    // paid share in the test above.
    EXPECT_TRUE(config.reports.empty());
}

TEST_F(BridgeTest, AnExtraRewardTellsTheCoinDisplays) {
    struct Display : KivDataChangeListener {
        int calls = 0;
        void datachangeHandler() override { ++calls; }
    } display;
    // The listener is registered by its address and lives on this test's stack, so it has to be
    // removed again before the test ends.
    GameData::getInstance()->addDataChangeListener(&display);
    KivGameUtils::receiveExtraReward(40);
    EXPECT_EQ(coins(), 240u);
    // A lower limit, so further notifications for the same reward do not break the test.
    EXPECT_GE(display.calls, 2);
    EXPECT_EQ(game.host().lastToast(), "You got 40 coins");
    GameData::getInstance()->removeDataChangeListener(&display);
}
