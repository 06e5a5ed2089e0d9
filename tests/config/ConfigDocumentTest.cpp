// The remote configuration document over real HTTP: applied with its channel override, the
// defaults kept when the fetch fails or the document is hostile, one request per URL, review
// mode.

#include "config/KivBtnAdManager.h"
#include "config/KivChannelData.h"
#include "config/KivCommentData.h"
#include "config/KivDialogAdManager.h"
#include "config/KivInterstitialManager.h"
#include "config/KivShareData.h"
#include "config/KivUpdateData.h"
#include "engine/base/Log.h"
#include "platform/PlatformHandler.h"
#include "tests/config/ConfigFixture.h"

namespace {

// Serves configuration documents from a local HTTP server and checks what the records, the ad
// managers and PlatformHandler answer afterwards. A test first sets the channel id and app version
// on the host where they matter, then brings the document in with load(), with serve() and
// fetch(), or by calling initWithConfigUrl and waiting for settle(). Since this state outlasts a
// single document, game.restartGame() comes before each further one within a test.
// expectDefaults() describes the state that failed and hostile documents must leave behind.
const char* kDocument = R"({
  "channel_setting": {"in_review_version": "0.0.1", "ad_show_type": 3, "is_show_comment_btn": true,
                      "is_show_more_game_btn": true, "more_game_url": "https://games.example.org/"},
  "comment_setting": {"is_comment_enable": true, "comment_key": "top", "comment_base_game_count": 3,
                      "comment_interval_count": 5, "comment_reward": 50,
                      "comment_info": "plain", "comment_info_en": "Rate us"},
  "share_setting": {"is_share_enable": true, "share_key": "s1", "share_reward_count": 30},
  "update_setting": {"is_update_enable": true, "update_version": "2.0.0",
                     "update_url": "https://u.example.org/", "update_msg": "New!"},
  "kiv_dialog_ad": {"is_ad_enable": true, "ad_list": [{"ad_msg": "Try it", "ad_url": "https://d.example.org/"}]},
  "test_channel": {"comment_setting": {"comment_key": "channel", "comment_info_en": "Rate us here"}}
})";

// Defaults of the records, as a player without any document sees them.
void expectDefaults(KivConfigManager* config) {
    // These values double as the expected result after a refused document, so changing a default
    // in a record means changing it here. "null" and "nil" are ordinary strings.
    KivCommentData* comment = config->getCommentData();
    EXPECT_FALSE(comment->getIsCommentEnable());
    EXPECT_EQ(comment->getCommentKey(), "null");
    EXPECT_EQ(comment->getBaseGameCount(), 100);
    EXPECT_EQ(comment->getIntervalGameCount(), 100);
    EXPECT_EQ(comment->getCommentReward(), 0);
    EXPECT_EQ(comment->getCommentInfo(), "null");
    KivShareData* share = config->getShareData();
    EXPECT_FALSE(share->getIsShareEnable());
    EXPECT_EQ(share->getShareKey(), "1000");
    EXPECT_EQ(share->getShareInfo(), "nil");
    KivUpdateData* update = config->getUpdateData();
    EXPECT_FALSE(update->getIsUpdateEnable());
    EXPECT_EQ(update->getUpdateVersion(), "1.0.0");
    EXPECT_EQ(update->getUpdateUrl(), "");
    EXPECT_EQ(update->getUpdateMsg(), "nil");
    KivChannelData* channel = KivChannelData::getInstance();
    // This default matters to other tests: a document that names no review version leaves 1.0.0 in
    // force, and an app of that version then counts as being in review.
    EXPECT_EQ(channel->getInReviewVersion(), "1.0.0");
    EXPECT_EQ(channel->getAdShowType(), 0);
    EXPECT_EQ(channel->getMoreGameUrl(), KivChannelData::kDefaultMoreGameUrl);
    // The button switches are read through the host bridge, which shows that it falls back to the
    // defaults as well.
    EXPECT_FALSE(PlatformHandler::isShowCommentBtn());
    EXPECT_FALSE(KivDialogAdManager::getInstance()->getIsAdEnable());
    EXPECT_TRUE(KivDialogAdManager::getInstance()->getAdList().empty());
    EXPECT_FALSE(KivBtnAdManager::getInstance()->getIsAdEnable());
    EXPECT_FALSE(KivInterstitialManager::getInstance()->getIsAdEnable());
}

// Adds nothing to the fixture; it only gives these tests their own suite name.
class ConfigDocument : public ConfigFixture {};

TEST_F(ConfigDocument, IsAppliedWithTheOverrideOfThePlayersChannel) {
    // The id equals the name of the last object in kDocument, which is what makes that object the
    // override.
    game.host().setChannelId("test_channel");
    // This differs from the document's review version 0.0.1, so review mode does not switch the
    // prompts off.
    game.host().setAppVersion("1.0.0");
    load(kDocument);
    KivCommentData* comment = config()->getCommentData();
    // The channel object set only two comment members; the rest comes from the top level.
    EXPECT_EQ(comment->getCommentKey(), "channel");
    // The override supplies only the English text, and it wins over both top-level texts, "plain"
    // and "Rate us".
    EXPECT_EQ(comment->getCommentInfo(), "Rate us here");
    EXPECT_TRUE(comment->getIsCommentEnable());
    EXPECT_EQ(comment->getBaseGameCount(), 3);
    EXPECT_EQ(comment->getCommentReward(), 50);
    EXPECT_EQ(config()->getShareData()->getShareRewardCount(), 30);
    EXPECT_EQ(config()->getUpdateData()->getUpdateUrl(), "https://u.example.org/");
    // The host bridge now answers from the document.
    EXPECT_TRUE(PlatformHandler::isShowCommentBtn());
    EXPECT_TRUE(PlatformHandler::isShowMoreGameBtn());
    PlatformHandler::showInterstitial();
    // The recorded arguments are strings, so the number 3 of the document is compared as "3".
    EXPECT_EQ(game.host().calls().back().args.at(0), "3"); // the channel's ad show type
    PlatformHandler::showMoreGame();
    EXPECT_EQ(game.host().calls().back().args.at(0), "https://games.example.org/");
    EXPECT_EQ(KivDialogAdManager::getInstance()->getAdList().size(), 1u);
    EXPECT_FALSE(config()->getIsLoading());
}

TEST_F(ConfigDocument, WithoutTheChannelTheTopLevelAppliesAndTheLocalisedTextIsPicked) {
    // No channel id is set here, so the test_channel object must be ignored although it is in the
    // document.
    load(kDocument);
    EXPECT_EQ(config()->getCommentData()->getCommentKey(), "top");
    // The document holds both "plain" and an English text; the English one is chosen over the
    // unsuffixed member.
    EXPECT_EQ(config()->getCommentData()->getCommentInfo(), "Rate us");
}

TEST_F(ConfigDocument, AFetchThatFailsLeavesTheDefaults) {
    // The error replies 404 and 500 carry the full valid document, so applying a body without
    // looking at the status would show up as changed values. The cut reply stops after 40
    // characters, in the middle of the first section.
    struct Case {
        const char* what;
        ConfigTestServer::Reply reply;
    } cases[] = {
        {"404", {404, kDocument}},
        {"500", {500, kDocument}},
        {"silent server (times out)", {200, kDocument, true}},
        {"body cut short", {200, kDocument, false, 40}},
        {"not JSON", {200, "<html>maintenance</html>"}},
        {"empty body", {200, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh game; otherwise values from one case could hide or cause a
        // failure in the next.
        game.restartGame();
        server.serve(kDocPath, c.reply);
        fetch();
        // The loading flag must also clear after a failure, not only when a document was applied.
        EXPECT_FALSE(config()->getIsLoading());
        expectDefaults(config());
    }
    SCOPED_TRACE("connection refused");
    game.restartGame();
    // The server is stopped before the request goes out, so no one listens on the port and the
    // connection itself fails. This is a different path from the replies above, where a server
    // accepts the request.
    server.stop();
    config()->initWithConfigUrl(docUrl());
    ASSERT_TRUE(settle());
    expectDefaults(config());
}

// Each document in the table must leave the defaults as they are. A reward of 1e12 does not fit a
// 32-bit int and must leave 0 rather than a wrapped number, and a text of 5000 characters must
// leave "null" rather than a shortened copy. The long ad list is tested apart, because part of it
// is kept.
TEST_F(ConfigDocument, HostileDocumentsChangeNothingTheyShouldNot) {
    std::string hugeList = R"({"kiv_dialog_ad": {"is_ad_enable": true, "ad_list": [)";
    // The comma goes in front of each entry but the first, which keeps the list valid JSON: its
    // length is the only unusual thing about it.
    for (int i = 0; i < 5000; ++i) hugeList += std::string(i ? "," : "") + R"({"ad_msg": "m", "ad_url": "https://a/"})";
    hugeList += "]}}";
    // The comment section stands before the 50000 nested brackets and is valid by itself. If
    // sections were applied while the text was still being read, commenting would be enabled
    // before the nesting is refused.
    std::string deep = R"({"comment_setting": {"is_comment_enable": true}, "x": )" + std::string(50000, '[') +
                       std::string(50000, ']') + "}";
    struct Case {
        const char* what;
        std::string doc;
    } cases[] = {
        {"wrong types", R"({"comment_setting": {"is_comment_enable": "true", "comment_key": 7,
            "comment_base_game_count": "3", "comment_interval_count": 1.5, "comment_reward": 1e12,
            "comment_info": ["x"]},
            "share_setting": {"is_share_enable": 1, "share_key": null},
            "update_setting": {"is_update_enable": {}, "update_version": 2},
            "channel_setting": {"ad_show_type": "3", "is_show_comment_btn": "yes", "in_review_version": 1}})"},
        {"sections that are not objects", R"({"comment_setting": [true], "share_setting": "on",
            "update_setting": 1, "channel_setting": null, "kiv_dialog_ad": [], "kiv_btn_ad": "x"})"},
        {"channel override that is not an object", R"({"test_channel": [{"comment_setting": {"is_comment_enable": true}}]})"},
        {"non-http links", R"J({"update_setting": {"update_url": "file:///etc/passwd"},
            "channel_setting": {"more_game_url": "javascript:alert(1)"}})J"},
        {"negative reward", R"({"comment_setting": {"comment_reward": -1000000}})"},
        {"deep nesting", deep},
        {"a top level that is not an object", R"([{"comment_setting": {"is_comment_enable": true}}])"},
        {"texts too long", R"({"comment_setting": {"comment_info": ")" + std::string(5000, 'a') + R"("}})"},
    };
    // Without this id the override that is an array would not be looked up, and its case would
    // prove nothing.
    game.host().setChannelId("test_channel");
    // Logging is off while the hostile documents load and is switched on again at the end of the
    // test.
    eng::setLogEnabled(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.restartGame();
        load(c.doc);
        expectDefaults(config());
    }
    SCOPED_TRACE("huge array");
    game.restartGame();
    load(hugeList);
    // A list that is too long is cut and not refused: of the 5000 entries, kMaxAds remain.
    EXPECT_EQ(KivDialogAdManager::getInstance()->getAdList().size(), KivAdManagerBase::kMaxAds);
    eng::setLogEnabled(true);
}

TEST_F(ConfigDocument, TwoCallsWithTheSameUrlSendOneRequest) {
    server.serve(kDocPath, kDocument);
    config()->initWithConfigUrl(docUrl());
    // The first request is still under way here, so the repeated call must join it. The call after
    // settle() covers the other case, where the document is already there. The count of 1 at the
    // end covers all three calls.
    config()->initWithConfigUrl(docUrl()); // while loading
    ASSERT_TRUE(settle());
    config()->initWithConfigUrl(docUrl()); // after it arrived
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.requests(kDocPath), 1);
    EXPECT_EQ(config()->getConfigUrl(), docUrl());
}

TEST_F(ConfigDocument, ReviewModeComesFromTheAppVersion) {
    // The picture has its own server with its own count, so downloads can be told apart from
    // requests for the document.
    std::string picture = servePicture("/ads/b.png");
    // The document enables every prompt, button and ad it names, so each "false" below can come
    // only from review mode. The picture address is spliced in twice, once for the button ad and
    // once for the interstitial.
    std::string reviewed = R"({
      "channel_setting": {"in_review_version": "2.1", "is_show_comment_btn": true, "is_show_share_btn": true,
                          "is_show_free_gold_btn": true, "is_show_more_game_btn": true},
      "comment_setting": {"is_comment_enable": true}, "share_setting": {"is_share_enable": true},
      "update_setting": {"is_update_enable": true, "is_force_update": true},
      "kiv_btn_ad": {"is_ad_enable": true, "ad_list": [{"nor_ad_url": ")" + picture + R"("}]},
      "kiv_insterstitial_ad": {"is_ad_enable": true, "ad_list": [{"ad_img_url": ")" + picture + R"("}]},
      "kiv_dialog_ad": {"is_ad_enable": true, "ad_list": [{"ad_msg": "m"}]}})";
    // Review mode depends on the app version being equal to in_review_version, here "2.1" on both
    // sides.
    game.host().setAppVersion("2.1");
    load(reviewed);
    EXPECT_FALSE(config()->getCommentData()->getIsCommentEnable());
    EXPECT_FALSE(config()->getShareData()->getIsShareEnable());
    EXPECT_FALSE(config()->getUpdateData()->getIsUpdateEnable());
    EXPECT_FALSE(config()->getUpdateData()->getIsForceUpdate());
    EXPECT_FALSE(PlatformHandler::isShowCommentBtn() || PlatformHandler::isShowShareBtn() ||
                 PlatformHandler::isShowFreeGoldBtn() || PlatformHandler::isShowMoreGameBtn());
    EXPECT_FALSE(KivBtnAdManager::getInstance()->getIsAdEnable());
    EXPECT_FALSE(KivInterstitialManager::getInstance()->getIsAdEnable());
    EXPECT_FALSE(KivDialogAdManager::getInstance()->showKivDialogAd());
    EXPECT_FALSE(config()->checkUpgrade());
    // This must be read before the second half, where the same picture is downloaded.
    EXPECT_EQ(pictures.totalRequests(), 0); // no pictures downloaded in review

    // Another app version: not in review.
    game.restartGame();
    // The same document is served again and only the app version differs, so the values that turn
    // true below depend on the version alone.
    game.host().setAppVersion("2.0");
    server.serve(kDocPath, reviewed);
    fetch();
    EXPECT_TRUE(config()->getCommentData()->getIsCommentEnable());
    EXPECT_TRUE(KivBtnAdManager::getInstance()->getIsAdEnable());
    // The count runs over the whole test. The first half added nothing, so 1 means that the button
    // ad and the interstitial shared one download.
    EXPECT_EQ(pictures.requests("/ads/b.png"), 1); // the same picture for both kinds, fetched once

    // An empty review version never turns review mode on.
    game.restartGame();
    // The app version is empty as well, so a plain comparison would find the two equal and turn
    // review mode on. The empty case has to be excluded before comparing.
    game.host().setAppVersion("");
    load(R"({"channel_setting": {"in_review_version": ""}, "comment_setting": {"is_comment_enable": true}})");
    EXPECT_TRUE(config()->getCommentData()->getIsCommentEnable());
}

TEST_F(ConfigDocument, TheGoogleChannelHidesPromptsAndButtonsButNotAds) {
    // The channel id alone triggers this behaviour; the document has no object for "google".
    game.host().setChannelId("google");
    game.host().setAppVersion("1.2.0"); // not the default review version 1.0.0
    load(R"({"channel_setting": {"is_show_comment_btn": true, "is_show_free_gold_btn": true},
             "comment_setting": {"is_comment_enable": true}, "share_setting": {"is_share_enable": true},
             "update_setting": {"is_update_enable": true},
             "kiv_dialog_ad": {"is_ad_enable": true, "ad_list": [{"ad_msg": "m"}]}})");
    // The document enables the comment and share prompts and two buttons, and all four must still
    // read as off.
    EXPECT_FALSE(config()->getCommentData()->getIsCommentEnable());
    EXPECT_FALSE(config()->getShareData()->getIsShareEnable());
    EXPECT_FALSE(PlatformHandler::isShowCommentBtn() || PlatformHandler::isShowFreeGoldBtn());
    // These two stay on, which sets this channel apart from review mode, where updates and ads are
    // switched off too.
    EXPECT_TRUE(config()->getUpdateData()->getIsUpdateEnable());
    EXPECT_TRUE(KivDialogAdManager::getInstance()->getIsAdEnable());
}

} // namespace
