// The desktop host: toasts and the advertisement overlay on screen, the sandbox store, and
// web pages handed to the browser only for http and https.

#include "engine/platform/Director.h"

#include <SDL.h>

#include <functional>
#include <vector>

#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "kit/KivTextManager.h"
#include "platform/AdvertisementStandIn.h"
#include "platform/DesktopHost.h"
#include "tests/platform/BridgeFixture.h"

// Puts a real desktop host in place of the harness's recording one for the length of a test. The
// host is made current after the base set-up and swapped back before the base tear-down; desktop
// is a member, so it still exists when TearDown() runs.
class DesktopHostTest : public BridgeTest {
protected:
    void SetUp() override {
        BridgeTest::SetUp();
        game.runScene(eng::Scene::create());
        Host::setCurrent(&desktop);
    }
    void TearDown() override {
        Host::setCurrent(&game.host());
        BridgeTest::TearDown();
    }
    // Looks among the direct children of whichever scene is running now and gives null if none has
    // the tag. After a scene change it therefore searches the new scene.
    eng::Node* child(int tag) { return game.runningScene()->getChildByTag(tag); }

    // The first setting turns the sandbox store on; a host made without settings has it off. The
    // second is the version text that getAppVersion() returns.
    DesktopHost desktop{DesktopHost::Settings{true, "9.9.9"}};
};

TEST_F(DesktopHostTest, AToastShowsForTwoSecondsAndANewOneReplacesIt) {
    desktop.showToast("Hello");
    ASSERT_NE(child(DesktopHost::kToastTag), nullptr);
    game.advance(1.0);
    desktop.showToast("Again");
    // One child means the first toast was removed when the second came, not left underneath it.
    EXPECT_EQ(game.runningScene()->getChildrenCount(), 1u);
    // The second toast started at 1.0 s, so at 2.9 s it has 0.1 s left, while the first would have
    // ended at 2.0 s. At 3.1 s the second must be gone too.
    game.advance(1.9);
    EXPECT_NE(child(DesktopHost::kToastTag), nullptr);
    game.advance(0.2);
    EXPECT_EQ(child(DesktopHost::kToastTag), nullptr);
}

TEST_F(DesktopHostTest, AnAdvertisementIsALabelledPanelThatCountsDownTwoSecondsAndAnswersShown) {
    EXPECT_TRUE(desktop.showInterstitial(0));
    eng::Node* ad = child(DesktopHost::kAdvertisementTag);
    ASSERT_NE(ad, nullptr);
    // Asks the cache for the picture by its key and gets the shared texture, so a sprite can be
    // matched by comparing pointers.
    const eng::Texture2D* art = eng::TextureCache::getInstance()->getTextureForKey(AdvertisementStandIn::kPanelPicture);
    ASSERT_NE(art, nullptr);
    bool panelArt = false, titled = false;
    const std::string title = KivTextManager::getStringByName("ad_standin_title");
    ASSERT_FALSE(title.empty());
    // Walks the whole tree under the advertisement, as picture and title may sit at any depth. The
    // flags are joined with |= so that a later node that does not match cannot undo an earlier
    // hit.
    ad->visitInDrawOrder([&](eng::Node* n) {
        if (auto* sprite = dynamic_cast<eng::Sprite*>(n)) panelArt |= sprite->getTexture() == art;
        if (auto* label = dynamic_cast<eng::Label*>(n)) titled |= label->getString() == title;
    });
    EXPECT_TRUE(panelArt) << "drawn on the game's panel";
    EXPECT_TRUE(titled) << "says what it is";
    eng::Label* countdown = AdvertisementStandIn::countdownLabel(ad);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), AdvertisementStandIn::countdownText(2));
    EXPECT_NE(countdown->getString().find('2'), std::string::npos) << countdown->getString();
    // After 1.1 s the first of the two seconds has passed and the text stands at 1; another second
    // takes the total to 2.1 s and the panel is gone.
    game.advance(1.1);
    EXPECT_EQ(countdown->getString(), AdvertisementStandIn::countdownText(1));
    game.advance(1.0);
    EXPECT_EQ(child(DesktopHost::kAdvertisementTag), nullptr);
}

TEST_F(DesktopHostTest, AnAdvertisementBuiltAheadWaitsOffStageAndShowsAsOneBuiltOnTheSpot) {
    // The picture of one built on the spot, at a phone's size.
    const auto pixels = [&] {
        auto canvas = eng::renderAsWindow(game.runningScene(), eng::Director::getInstance()->getDesignResolutionSize(),
                                          375, 667);
        const SDL_Surface* s = canvas->getSurface();
        const auto* bytes = static_cast<const uint8_t*>(s->pixels);
        // Copies the surface out as plain bytes so that two pictures taken at different times can
        // be compared. Pitch times height takes in full rows, including any padding at their ends.
        return std::vector<uint8_t>(bytes, bytes + size_t(s->pitch) * size_t(s->h));
    };
    ASSERT_TRUE(desktop.showInterstitial(0));
    const std::vector<uint8_t> onTheSpot = pixels();
    // The first advertisement has to run out before another is loaded, or the checks that follow
    // could find the old one.
    game.advance(2.1);
    ASSERT_EQ(child(DesktopHost::kAdvertisementTag), nullptr);

    desktop.loadInterstitial(0);
    const eng::Node* loaded = desktop.loadedAdvertisement();
    ASSERT_NE(loaded, nullptr);
    game.advance(3.0); // longer than its countdown
    // Loading again while one is waiting must keep the waiting one, not build a second.
    desktop.loadInterstitial(0);
    EXPECT_EQ(desktop.loadedAdvertisement(), loaded) << "one built ahead is enough";
    ASSERT_TRUE(desktop.showInterstitial(0));
    eng::Node* shown = child(DesktopHost::kAdvertisementTag);
    EXPECT_EQ(shown, loaded) << "the one built ahead, not a new one";
    // Showing uses up the loaded advertisement: it is now the scene's child, and the next one has
    // to be loaded afresh.
    EXPECT_EQ(desktop.loadedAdvertisement(), nullptr);
    ASSERT_NE(AdvertisementStandIn::countdownLabel(shown), nullptr);
    EXPECT_EQ(AdvertisementStandIn::countdownLabel(shown)->getString(), AdvertisementStandIn::countdownText(2))
        << "its countdown waited off stage";
    // The two pictures can match byte for byte only because both are taken right after showing,
    // when the countdown reads 2.
    EXPECT_TRUE(pixels() == onTheSpot) << "it looks as one built on the spot";
    game.advance(2.1);
    EXPECT_EQ(child(DesktopHost::kAdvertisementTag), nullptr);
}

TEST_F(DesktopHostTest, TheSandboxStoreCompletesAPurchaseShortlyAfter) {
    EXPECT_TRUE(desktop.isShowStore());
    EXPECT_EQ(desktop.getAppVersion(), "9.9.9");
    EXPECT_EQ(desktop.getChannelId(), "kivan");
    desktop.purchaseItemByIndex(0);
    // The purchase is answered later, not inside the call, so the coins are still the 200 the
    // player started with.
    EXPECT_EQ(coins(), 200u);
    game.advance(0.6);
    // Item 0 is worth 660 coins: 200 + 660 = 860.
    EXPECT_EQ(coins(), 860u);
    game.advance(2.0);
    EXPECT_EQ(coins(), 860u); // once only
}

TEST_F(DesktopHostTest, WithoutTheSandboxAPurchaseSaysTheStoreIsNotAvailableAndBuysNothing) {
    // Built without settings, so the sandbox is off. It has to be made current as well, in place
    // of the fixture's host.
    DesktopHost plain;
    Host::setCurrent(&plain);
    EXPECT_FALSE(plain.isShowStore());
    plain.purchaseItemByIndex(0);
    auto* toast = child(DesktopHost::kToastTag);
    ASSERT_NE(toast, nullptr);
    // The words are the toast's first child.
    auto* label = dynamic_cast<eng::Label*>(toast->getChildren().at(0).get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), KivTextManager::getStringByName("store_unavailable"));
    // Longer than the 0.6 s in which the sandbox would have paid out.
    game.advance(1.0);
    EXPECT_EQ(coins(), 200u);
    // plain is destroyed at the end of this test, so the current host must point elsewhere before
    // then.
    Host::setCurrent(&desktop);
}

TEST_F(DesktopHostTest, OnlyHttpAndHttpsUrlsReachTheBrowserAsOneArgument) {
    std::vector<std::vector<std::string>> started;
    // Stands in for starting a program: it keeps the argument list and returns true to report
    // success. Nothing is opened while the test runs.
    desktop.setLauncher([&](const std::vector<std::string>& argv) { started.push_back(argv); return true; });
    // Covers other schemes, a missing scheme, a scheme with no host after it, a line break inside
    // the address and an empty string.
    const char* refused[] = {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "example.com",
                             "https://", "https://example.com/\nrm -rf ~", ""};
    for (const char* url : refused) desktop.openWebUrl(url);
    EXPECT_TRUE(started.empty());

    // The &, $( ) and ; must arrive unchanged, inside the one argument that follows xdg-open.
    desktop.openWebUrl("https://example.com/a?b=1&c=$(id);x");
    // The scheme is recognised in capitals too, and the address is handed on as it was written.
    desktop.openWebUrl("HTTP://example.com/");
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "https://example.com/a?b=1&c=$(id);x"}));
    EXPECT_EQ(started[1][1], "HTTP://example.com/");
}

TEST_F(DesktopHostTest, TheExitViewShowsTheInstalledConfirmationOrElseQuits) {
    int confirmations = 0;
    desktop.setExitConfirm([&] { ++confirmations; });
    desktop.showExitView();
    EXPECT_EQ(confirmations, 1);
    EXPECT_FALSE(eng::Director::getInstance()->isEnded()) << "the confirmation decides";

    // Clearing the confirmation brings back the fallback, in which the exit view ends the director
    // itself.
    desktop.setExitConfirm(nullptr);
    desktop.showExitView();
    EXPECT_TRUE(eng::Director::getInstance()->isEnded());
}

TEST_F(DesktopHostTest, AWebDialogShowsTheInstalledPanelOrElseOnlyToastsWithoutOpeningThePage) {
    std::vector<std::vector<std::string>> started;
    desktop.setLauncher([&](const std::vector<std::string>& argv) { started.push_back(argv); return true; });
    desktop.showWebDialog("New version", "https://example.com/u", true);
    ASSERT_NE(child(DesktopHost::kToastTag), nullptr);
    EXPECT_TRUE(started.empty()) << "no page the player did not ask for";

    std::vector<std::string> shown;
    desktop.setWebDialog([&](const std::string& message, const std::string& url, bool forced) {
        // The flag is stored as a word so that one comparison of strings checks all three values
        // passed to the panel.
        shown = {message, url, forced ? "forced" : ""};
    });
    desktop.showWebDialog("New version", "https://example.com/u", true);
    EXPECT_EQ(shown, (std::vector<std::string>{"New version", "https://example.com/u", "forced"}));
    EXPECT_TRUE(started.empty()) << "the panel decides";
}

TEST_F(DesktopHostTest, WhatFollowsAnAdvertisementWaitsUntilItsPanelIsGoneEvenAcrossASceneChange) {
    int ran = 0;
    desktop.afterAdvertisement([&] { ++ran; });
    EXPECT_EQ(ran, 1) << "with no advertisement showing it runs at once";
    ASSERT_TRUE(desktop.showInterstitial(0));
    // Queued while the panel is up, so the count has to stay at 1 until the panel goes.
    desktop.afterAdvertisement([&] { ++ran; });
    game.advance(1.0);
    EXPECT_EQ(ran, 1);
    // The scene that held the panel goes away halfway through. The waiting call must neither be
    // lost with it nor run twice.
    game.runScene(eng::Scene::create());
    // The rest of the advertisement's time, counted from the 1.0 s already spent, plus 0.05 s so
    // that the check falls just after the end.
    game.advance(DesktopHost::kAdvertisementSeconds - 1.0 + 0.05);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(child(DesktopHost::kAdvertisementTag), nullptr);
    game.advance(3);
    EXPECT_EQ(ran, 2) << "once only";
}

TEST_F(DesktopHostTest, WhatTheDesktopLacksIsSaidOnScreenNotOnlyInTheLog) {
    // Reads the toast on the running scene: the text of the last label drawn in it, or an empty
    // string when no toast is up.
    auto toast = [this]() -> std::string {
        eng::Node* shown = child(DesktopHost::kToastTag);
        if (!shown) return "";
        std::string said;
        shown->visitInDrawOrder([&](eng::Node* n) {
            if (auto* label = dynamic_cast<eng::Label*>(n)) said = label->getString();
        });
        return said;
    };
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* key;
    };
    // A launcher that returns false plays a desktop where no browser could be started.
    desktop.setLauncher([](const std::vector<std::string>&) { return false; });
    const Case cases[] = {
        {"rating", [this] { desktop.viewAppInStore(); }, "desktop_no_store"},
        {"a page without a browser", [this] { desktop.openWebUrl("https://example.com/more"); }, "desktop_no_browser"},
        {"a link it may not open", [this] { desktop.openWebUrl("file:///etc/passwd"); }, "desktop_bad_link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene leaves the previous case's toast behind, so the words read next come from
        // this action.
        game.runScene(eng::Scene::create());
        c.act();
        EXPECT_EQ(toast(), KivTextManager::getStringByName(c.key));
        // Without this, a missing toast would pass the check above whenever the expected text was
        // empty too.
        EXPECT_FALSE(toast().empty());
    }

    // The rating prompt: the installed dialog, else at least its words.
    game.runScene(eng::Scene::create());
    desktop.showCommentDialog("Enjoying Bubble?");
    EXPECT_EQ(toast(), "Enjoying Bubble?");
    std::string asked;
    // Once a dialog is installed, the message goes to it and not to a toast.
    desktop.setCommentDialog([&](const std::string& message) { asked = message; });
    desktop.showCommentDialog("Enjoying Bubble?");
    EXPECT_EQ(asked, "Enjoying Bubble?");
}
