// The prompts the document switches on: rating and share after finished levels by the game
// count, their ends crediting once through the callbacks the launch registers, and the update
// offer against the app version.

#include "config/KivCommentData.h"
#include "config/KivShareData.h"
#include "engine/platform/UserDefault.h"
#include "progress/GameData.h"
#include "screens/BubbleApp.h"
#include "tests/config/ConfigFixture.h"
#include "tests/support/StoreFaults.h"

#include <set>

namespace {

// The in_review_version of 0.0.1 is there beside the prompt settings in each document that expects
// a prompt through this helper. The key is a parameter because the manager remembers answers by
// key, so a test can ask again by changing it alone.
std::string commentDoc(int base, int interval, const std::string& key = "rate-1") {
    return R"({"channel_setting": {"in_review_version": "0.0.1"},
               "comment_setting": {"is_comment_enable": true, "comment_key": ")" + key + R"(",
                 "comment_base_game_count": )" + std::to_string(base) + R"(, "comment_interval_count": )" +
           std::to_string(interval) + R"(, "comment_reward": 50, "comment_info": "Rate us"}})";
}

class ConfigPrompt : public ConfigFixture {
protected:
    // Finishes levels until the game count reaches `upTo`; the counts at which a rating
    // prompt opened.
    std::set<int> promptedCounts(int upTo) {
        // The loop relies on gameOverAndCheck() raising the game count by one, otherwise it would
        // not end. The count is read after the call, so the set holds the count that made the
        // prompt due, and the count at entry is never examined. Comparing the host's call totals
        // before and after tells a rating prompt from a share prompt, as both could make the call
        // return true.
        std::set<int> counts;
        while (config()->getGameCount() < upTo) {
            int before = game.host().count("showCommentDialog");
            bool shown = config()->gameOverAndCheck();
            if (game.host().count("showCommentDialog") > before) {
                EXPECT_TRUE(shown);
                counts.insert(config()->getGameCount());
            }
        }
        return counts;
    }
    // Launches the game as the engine does, fetching the served document.
    void launch() {
        // The URL has to be set before onLaunch(), which starts the fetch that settle() then waits
        // for. Unlike load(), this path also registers the reward and share callbacks.
        app.setConfigUrl(docUrl());
        app.onLaunch();
        ASSERT_TRUE(settle());
    }
    int coins() { return static_cast<int>(GameData::getInstance()->getPlayerMoney().getValue()); }

    BubbleApp app;
};

TEST_F(ConfigPrompt, EveryStartAndEveryFinishedLevelCountsAsAGame) {
    // The harness has already started the game once, so the count is 1 before a level is finished.
    EXPECT_EQ(config()->getGameCount(), 1);
    config()->gameOverAndCheck();
    EXPECT_EQ(config()->getGameCount(), 2);
    game.restartGame();
    EXPECT_EQ(config()->getGameCount(), 3); // stored and flushed, so it survives the restart
    EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey(data_game_count_key), 3);
}

TEST_F(ConfigPrompt, TheRatingPromptIsDueAtTheBaseCountAndEveryIntervalAfter) {
    load(commentDoc(3, 5));
    // A count is due when its distance from the base is a multiple of the interval: 3 - 3 = 0, 8 -
    // 3 = 5, 13 - 3 = 10, 18 - 3 = 15. The next would be 23, past the end of the loop.
    EXPECT_EQ(promptedCounts(20), (std::set<int>{3, 8, 13, 18}));
    // The last prompt opened at 18, so this also requires that finishing levels 19 and 20 made no
    // further host call.
    EXPECT_EQ(game.host().calls().back().args.at(0), "Rate us");
}

TEST_F(ConfigPrompt, WithIntervalZeroTheRatingPromptIsDueOnlyAtTheBase) {
    // Zero cannot serve as a divisor, so it stands for no repetition: only a count equal to the
    // base is due.
    load(commentDoc(3, 0));
    EXPECT_EQ(promptedCounts(20), (std::set<int>{3}));
}

TEST_F(ConfigPrompt, CountsBelowTheBaseQualifyWhenTheDifferenceIsAMultiple) {
    load(commentDoc(12, 5));
    // Negative distances count too: 2 - 12 = -10 and 7 - 12 = -5 are multiples of 5, while 13 - 12
    // = 1 is not.
    EXPECT_EQ(promptedCounts(13), (std::set<int>{2, 7, 12}));
}

TEST_F(ConfigPrompt, NoPromptWithoutADocument) {
    // Around the default base of 100 (a stored count, as after many games).
    eng::UserDefault::getInstance()->setIntegerForKey(data_game_count_key, 97);
    // The stored 97 must be flushed to survive the restart, which itself counts as a game and
    // makes it 98. The loop then finishes levels at 99 to 103, passing over 100.
    eng::UserDefault::getInstance()->flush();
    game.restartGame();
    EXPECT_EQ(promptedCounts(103), std::set<int>{});
    EXPECT_EQ(game.host().count("showShareDialog"), 0);
}

TEST_F(ConfigPrompt, ARatingCreditsItsRewardOnceAndIsNotAskedForAgainUnderItsKey) {
    // With an interval of 1 each count is due, so a prompt that stays away later in this test can
    // only be due to the answered key.
    server.serve(kDocPath, commentDoc(2, 1));
    launch();
    int before = coins();
    EXPECT_TRUE(config()->gameOverAndCheck());
    // The reward of 50 arrives through the callback that launch() registered; after a plain load()
    // nothing in this test would have connected it to the player's coins.
    game.host().finishComment();
    EXPECT_EQ(coins(), before + 50);
    EXPECT_EQ(game.host().lastToast(), "Coins +50!");
    EXPECT_EQ(config()->getLastCommentKey(), "rate-1");
    EXPECT_FALSE(config()->gameOverAndCheck()); // due every game, but answered
    game.host().finishComment(); // rated again (from the settings): no second reward
    EXPECT_EQ(coins(), before + 50);

    // After a restart the answered key is still known.
    game.restartGame();
    load(commentDoc(2, 1));
    EXPECT_FALSE(config()->gameOverAndCheck());
    // A new key asks again.
    game.restartGame();
    // Only the key differs from the stored "rate-1", which is enough to make the prompt due again.
    load(commentDoc(2, 1, "rate-2"));
    EXPECT_TRUE(config()->gameOverAndCheck());
}

TEST_F(ConfigPrompt, ASharePromptFollowsWhenNoRatingIsDueAndItsEndCreditsOnce) {
    // This comes before launch(), because the launch decides whether a share handler is
    // registered. Without it the host's request is declined, as a later test checks.
    game.host().setSupportWX(true);
    server.serve(kDocPath, R"({"channel_setting": {"in_review_version": "0.0.1"},
        "share_setting": {"is_share_enable": true, "share_key": "sh-1", "share_base_game_count": 2,
                          "share_interval_game_count": 1, "share_reward_count": 30, "share_info": "Share!"}})");
    launch();
    // The document has no comment_setting, so the rating check yields nothing and the share prompt
    // gets its turn. Count 2 equals the share base.
    EXPECT_TRUE(config()->gameOverAndCheck());
    EXPECT_EQ(game.host().count("showShareDialog"), 1);
    EXPECT_EQ(game.host().count("showCommentDialog"), 0);

    // The host asks the game to share: the launch registered the WeChat timeline share.
    EXPECT_TRUE(game.host().requestShareGame());
    EXPECT_EQ(game.host().count("shareAppLinkToWX"), 1);
    // Read after the share was requested, so the difference below shows that finishing pays the
    // reward and requesting does not.
    int before = coins();
    game.host().finishWxShare(true);
    EXPECT_EQ(coins(), before + 30);
    EXPECT_EQ(config()->getLastShareKey(), "sh-1");
    EXPECT_FALSE(config()->gameOverAndCheck());
    game.host().finishWxShare(true); // no reward pending any more
    EXPECT_EQ(coins(), before + 30);
    EXPECT_EQ(game.host().lastToast(), "Thanks for sharing!");
}

TEST_F(ConfigPrompt, AShareThroughTheHostsDialogCreditsItsReward) {
    load(R"({"share_setting": {"share_key": "sh-2", "share_reward_count": 30}})");
    // load() does not go through BubbleApp::onLaunch(), so the test connects the reward to the
    // player's coins itself.
    config()->setExtraRewardCallback([&](int coins) { GameData::getInstance()->addMoney(coins); });
    int before = coins();
    game.host().finishShare();
    EXPECT_EQ(coins(), before + 30);
    EXPECT_EQ(eng::UserDefault::getInstance()->getStringForKey(data_last_share_key), "sh-2");
    game.host().finishShare(); // once per share key
    EXPECT_EQ(coins(), before + 30);
}

TEST_F(ConfigPrompt, WithoutWeChatTheHostsShareRequestIsDeclined) {
    server.serve(kDocPath, "{}");
    launch();
    EXPECT_FALSE(game.host().requestShareGame());
}

TEST_F(ConfigPrompt, TheUpdateIsOfferedOnlyForANewerVersion) {
    struct Case {
        const char* update;
        const char* app;
        bool offered;
    } cases[] = {
        {"1.2.0", "1.10.0", false}, // 2 < 10
        {"1.10.1", "1.10.0", true},
        {"1.0.0", "1.0.0", false},
        {"2", "1.9.9", true},
    };
    // Each case starts from a restarted game and an emptied call list, so the dialog count below
    // belongs to that case alone. The app version is set before the document is loaded and
    // compared.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.update) + " vs " + c.app);
        game.restartGame();
        game.host().clear();
        game.host().setAppVersion(c.app);
        load(std::string(R"({"channel_setting": {"in_review_version": "0.0.1"}, "update_setting":
            {"is_update_enable": true, "is_force_update": true, "update_url": "https://u.example.org/",
             "update_msg": "New!", "update_version": ")") + c.update + "\"}}");
        EXPECT_EQ(config()->checkUpgrade(), c.offered);
        EXPECT_EQ(game.host().count("showWebDialog"), c.offered ? 1 : 0);
        if (c.offered) {
            const auto& args = game.host().calls().back().args;
            // The arguments are the message, the page and the force flag, "1" here because
            // is_force_update is true.
            EXPECT_EQ(args, (std::vector<std::string>{"New!", "https://u.example.org/", "1"}));
        }
    }
    game.restartGame();
    game.host().setAppVersion("1.0.0");
    load(R"({"update_setting": {"is_update_enable": false, "update_version": "9.0"}})");
    // Version 9.0 is newer than 1.0.0, so it is the switch alone that holds the offer back.
    EXPECT_FALSE(config()->checkUpgrade());
}

TEST(ConfigUrlSetting, ABareServerAddressGetsTheDocumentsPath) {
    BubbleApp app;
    // An address without a path gets the default document path appended, while one that names its
    // own document is kept unchanged.
    app.setConfigUrl("http://127.0.0.1:8000");
    EXPECT_EQ(app.getConfigUrl(), "http://127.0.0.1:8000/app/bubble/bubble.json");
    app.setConfigUrl("http://127.0.0.1:8000/other/doc.json");
    EXPECT_EQ(app.getConfigUrl(), "http://127.0.0.1:8000/other/doc.json");
}

} // namespace

TEST_F(ConfigPrompt, ARatingRewardAndTheMarkThatItWasPaidAreOneCommit) {
    // A game that died between the two once paid the same rating again at the next start.
    server.serve(kDocPath, commentDoc(2, 1));
    launch();
    const int before = coins();
    {
        // The fault lasts only for this block, so the restart and the reads after it run without
        // it. One commit means that coins and key reach the store together; with two, a stop in
        // between could leave the coins paid and the key unknown.
        StoreFault crash(1);
        game.host().finishComment();
        EXPECT_EQ(crash.commits(), 1);
    }
    game.restartGame();
    load(commentDoc(2, 1));
    // Read after the restart, so the coins come from the store and not from the memory of the
    // earlier run.
    EXPECT_EQ(coins(), before + 50);
    EXPECT_EQ(config()->getLastCommentKey(), "rate-1") << "paid, so known as paid";
}

TEST_F(ConfigPrompt, AShareRewardAndTheMarkThatItWasPaidAreOneCommit) {
    game.host().setSupportWX(true);
    server.serve(kDocPath, R"({"share_setting": {"is_share_enable": true, "share_key": "sh-1", "share_base_game_count": 2,
                          "share_interval_game_count": 1, "share_reward_count": 30, "share_info": "Share!"}})");
    launch();
    // The share has to be requested before it can be finished with its reward pending.
    ASSERT_TRUE(game.host().requestShareGame());
    const int before = coins();
    {
        StoreFault crash(1);
        game.host().finishWxShare(true);
        EXPECT_EQ(crash.commits(), 1);
    }
    game.restartGame();
    // The server belongs to the fixture and outlives the restart, so it still serves the document
    // set above.
    fetch();
    EXPECT_EQ(coins(), before + 30);
    EXPECT_EQ(config()->getLastShareKey(), "sh-1");
}
