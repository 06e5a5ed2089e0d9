// The settings panel (its switches kept across a restart, the optional buttons the channel and
// host allow) and the share panel (a link handed to the host, no coins for it).

#include "tests/screens/MenuFixture.h"

#include "engine/platform/AudioSilentEngine.h"
#include "engine/platform/UserDefault.h"
#include "screens/BubbleApp.h"
#include "screens/MenuScene.h"
#include "screens/SettingLayer.h"
#include "screens/WXSharePanel.h"

#include <vector>

namespace {

using namespace menutest;

// Opens the settings and share panels from the menu, taps their buttons and checks what reaches
// the toasts, the stored settings, the audio engine and the recording host. openSettings is the
// common way in: it launches the game the first time and builds a new menu on later calls, so
// channel and host options must be set before it is called. restart drops the scenes and starts
// the game again, after which panel pointers from before are no longer valid. The share tests work
// from the menu's own share button and count host calls separately for each target.
class Settings : public MenuFixture {
protected:
    // From the launch, or on a menu built anew (a new button set), to the settings panel.
    SettingLayer* openSettings() {
        // This comes before any menu is built: the day's reward panel uses the same TAG_PANEL slot
        // in which the settings are looked up below.
        visitedToday();
        if (game.menu()) game.runScene(MenuScene::create());
        // The menu is asked for again because runScene has just replaced the old one; only when
        // none is running does the game launch.
        MenuLayer* menu = game.menu() ? game.menu() : launchToMenu();
        if (!menu) return nullptr;
        game.tapNode(menu->getSettingButton());
        auto* panel = game.panel<SettingLayer>(TAG_PANEL);
        EXPECT_NE(panel, nullptr) << "the settings button opens the panel";
        return panel;
    }
    // The player leaves the game and starts it again.
    void restart() {
        // The running scene goes first, so no node of the old game is left when the game starts
        // again.
        eng::Director::getInstance()->reset();
        game.restartGame();
    }
    // Where the centre of `node` is, in fractions of the panel's background.
    static eng::Vec2 placeOnPanel(SettingLayer* panel, const eng::Node* node) {
        // Converting into the background's own space takes out its position and scale, so a button
        // at the middle of the panel gives 0.5, 0.5 wherever the panel stands.
        const eng::Vec2 centre = panel->getBackground()->convertToNodeSpace(ScreenHarness::centreOnScreen(node));
        const eng::Size size = panel->getBackground()->getContentSize();
        return {centre.x / size.width, centre.y / size.height};
    }
};

TEST_F(Settings, ThePanelSitsWhollyOnScreenWithEvenMargins) {
    SettingLayer* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    const eng::Sprite* background = panel->getBackground();
    const eng::Vec2 left = background->convertToWorldSpace(eng::Vec2::ZERO);
    const eng::Vec2 right = background->convertToWorldSpace(eng::Vec2(background->getContentSize().width, 0));
    const float screenWidth = eng::Director::getInstance()->getVisibleSize().width;
    EXPECT_GE(left.x, 0.0f);
    EXPECT_LE(right.x, screenWidth) << "the frame's right edge is cut off";
    // The left margin must equal the right one within a unit: on a screen 750 wide, edges at 25
    // and 725 leave 25 on both sides.
    EXPECT_NEAR(left.x, screenWidth - right.x, 1.0f) << "the panel is off centre";
}

TEST_F(Settings, TheSwitchesAreKeptAcrossARestart) {
    // The guide is turned on first so that its switch starts at index 0 like the other two, as the
    // loop below expects.
    GuideManager::getInstance()->setIsGuideOpened(true);
    SettingLayer* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    // Member pointers let one loop work all three switches, and fetch each toggle anew from the
    // panel opened after the restart.
    struct Switch {
        eng::MenuItemToggle* (SettingLayer::*toggle)() const;
        const char* offToast;
        const char* storedKey;
    };
    const std::vector<Switch> switches{
        {&SettingLayer::getMusicToggle, "info_music_off", "kivsound_ihisfk"},
        {&SettingLayer::getSoundToggle, "info_sound_off", "kivsound_dafead"},
        {&SettingLayer::getGuideToggle, "info_tips_off", "ijlkjsoiejlljl"},
    };
    for (const Switch& s : switches) {
        eng::MenuItemToggle* toggle = (panel->*s.toggle)();
        // Index 0 is on and 1 is off, so a single tap must flip the index and show the matching
        // "off" toast.
        EXPECT_EQ(toggle->getSelectedIndex(), 0u) << s.storedKey;
        game.tapNode(toggle);
        EXPECT_EQ(toggle->getSelectedIndex(), 1u) << s.storedKey;
        EXPECT_EQ(game.host().lastToast(), textOf(s.offToast));
    }

    restart();
    // The default is true, so a key that was never written would fail here; only a stored false
    // passes.
    for (const Switch& s : switches)
        EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey(s.storedKey, true)) << s.storedKey;
    // Requests from before are cleared, so the music check below sees only what was asked for
    // after this point.
    game.audio()->clearRequests();
    panel = openSettings();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(game.audio()->currentMusic(), "") << "music stays off after the restart";
    for (const Switch& s : switches) EXPECT_EQ((panel->*s.toggle)()->getSelectedIndex(), 1u) << s.storedKey;
    EXPECT_EQ(countSpritesShowing(panel, "music_button_off.png"), 1);
    EXPECT_EQ(countSpritesShowing(panel, "info_close.png"), 1);

    game.tapNode(panel->getMusicToggle());
    EXPECT_EQ(game.host().lastToast(), textOf("info_music_on"));
    EXPECT_EQ(game.audio()->currentMusic(), MenuLayer::kMusic);
    // The default is false this time, so only a stored true passes.
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey("kivsound_ihisfk", false));
}

TEST_F(Settings, TheOptionalButtonsShareTheSpaceBelowTheSwitchesEvenly) {
    struct Case {
        bool comment, wx, moreGames;
        std::vector<float> rate, share, more; // empty: absent; else the expected height
    };
    // The space of 0.74 is cut into one more part than there are buttons. Two buttons give thirds,
    // at about 0.493 and 0.247; three give quarters, at 0.555, 0.37 and 0.185.
    const float third = 0.74f / 3, quarter = 0.74f / 4;
    const std::vector<Case> cases{
        {false, true, true, {}, {0.74f - third}, {0.74f - 2 * third}},
        {true, true, true, {0.74f - quarter}, {0.74f - 2 * quarter}, {0.74f - 3 * quarter}},
        {false, false, false, {}, {}, {}},
    };
    for (const Case& c : cases) {
        // The options are set before openSettings, which builds the menu and panel that read them.
        channel.comment = c.comment;
        channel.moreGames = c.moreGames;
        game.host().setSupportWX(c.wx);
        SettingLayer* panel = openSettings();
        ASSERT_NE(panel, nullptr);
        const std::pair<eng::MenuItem*, std::vector<float>> buttons[] = {
            {panel->getRateButton(), c.rate}, {panel->getShareButton(), c.share}, {panel->getMoreGamesButton(), c.more}};
        for (const auto& [button, height] : buttons) {
            // A button must exist exactly when a height is expected for it; stopping here also
            // keeps height[0] below from reading an empty vector.
            ASSERT_EQ(button != nullptr, !height.empty());
            if (!button) continue;
            const eng::Vec2 place = placeOnPanel(panel, button);
            EXPECT_NEAR(place.x, 0.5f, 0.002f);
            EXPECT_NEAR(place.y, height[0], 0.002f);
        }
        EXPECT_NE(panel->getCloseButton(), nullptr);
        // The panel is closed so that the next case starts from the menu with the slot empty.
        game.pressBack();
        EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    }
}

TEST_F(Settings, RateMoreGamesAndShareGoWhereTheySay) {
    everythingOffered();
    SettingLayer* panel = openSettings();
    ASSERT_NE(panel, nullptr);
    game.tapNode(panel->getRateButton());
    EXPECT_EQ(game.host().count("viewAppInStore"), 1);
    game.tapNode(panel->getMoreGamesButton());
    // This has to hold before the next line, which takes the arguments from the last call the host
    // recorded.
    ASSERT_EQ(game.host().count("openWebUrl"), 1);
    EXPECT_EQ(game.host().calls().back().args.at(0), channel.moreGameUrl);

    game.tapNode(panel->getShareButton());
    ASSERT_NE(game.panel<WXSharePanel>(TAG_PANEL), nullptr) << "the share panel opens over the settings";
    // Both panels sit under the same tag, so the look-ups go by type to tell which of them the
    // back press closed.
    game.pressBack();
    EXPECT_EQ(game.panel<WXSharePanel>(TAG_PANEL), nullptr);
    EXPECT_NE(game.panel<SettingLayer>(TAG_PANEL), nullptr) << "the first back closes the share panel only";
}

class Share : public MenuFixture {};

TEST_F(Share, HandsTheGamesLinkToTheHostAndClosesAtOnceWithoutCoins) {
    game.host().setSupportWX(true);
    visitedToday();
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    struct Target {
        eng::MenuItem* (WXSharePanel::*button)() const;
        const char* code;
    };
    for (const Target& target : {Target{&WXSharePanel::getSessionButton, "1"}, Target{&WXSharePanel::getTimelineButton, "2"}}) {
        // Earlier calls are forgotten, so the count of 1 below holds for the second target as well
        // as the first.
        game.host().clear();
        game.tapNode(menu->getShareButton());
        auto* panel = game.panel<WXSharePanel>(TAG_PANEL);
        ASSERT_NE(panel, nullptr);
        // Coins are counted before the tap, so a reward given at the tap or at the host's report
        // would show in the last check.
        const int before = coins();
        game.tapNode((panel->*target.button)());
        EXPECT_EQ(game.panel(TAG_PANEL), nullptr) << "closed before the host reports";
        ASSERT_EQ(game.host().count("shareAppLinkToWX"), 1);
        const RecordingHost::Call& share = game.host().calls().back();
        // The count is asserted first because the lines below index all four arguments.
        ASSERT_EQ(share.args.size(), 4u);
        EXPECT_EQ(share.args[0], BubbleApp::getShareUrl());
        EXPECT_NE(share.args[0].find("/app/bubble/index.html"), std::string::npos);
        EXPECT_EQ(share.args[1], BubbleApp::kShareTitle);
        EXPECT_EQ(share.args[2], BubbleApp::kShareDescription);
        EXPECT_EQ(share.args[3], target.code);

        // The host reports success only now, when the panel is already gone, so the toast must not
        // depend on the panel still being there.
        game.host().finishWxShare(true);
        EXPECT_EQ(game.host().lastToast(), textOf("share_success"));
        EXPECT_EQ(coins(), before) << "a share from this panel earns nothing";
    }
}

} // namespace
