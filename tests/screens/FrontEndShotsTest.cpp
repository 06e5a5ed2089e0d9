// Pictures of the main menu and its panels in both languages, written next to the build's test
// output for review, with what a player would notice checked on them: every piece of writing
// inside its panel, none lying over another, no button over another.

#include "tests/screens/MenuFixture.h"
#include "tests/screens/ShotChecks.h"

#include "engine/platform/Device.h"
#include "platform/DesktopHost.h"
#include "screens/DailyRewardLayer.h"
#include "screens/ExitConfirm.h"
#include "screens/SettingLayer.h"
#include "screens/WebDialog.h"
#include "screens/WXSharePanel.h"
#include "ui/PromptLayer.h"

#include <functional>
#include <vector>

namespace {

using namespace menutest;
using namespace shotchecks;

// Every test here runs once per language, given as the parameter. The override has to be set
// before `MenuFixture::SetUp()`, so that whatever that builds already uses the language, and it is
// reset last, so that it does not reach the tests that follow.
class FrontEndShots : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        eng::Device::setLanguageOverride(GetParam());
        MenuFixture::SetUp();
        everythingOffered();
    }
    void TearDown() override {
        MenuFixture::TearDown();
        eng::Device::resetForTests();
    }
    // The language goes into the file name, as in "daily_en.png", so the second run does not
    // overwrite the pictures of the first. A picture that cannot be written fails the test without
    // stopping the layout checks after it.
    void shoot(const std::string& name) {
        EXPECT_TRUE(game.screenshot(shotPath(name + "_" + GetParam() + ".png"))) << name;
    }
};

TEST_P(FrontEndShots, TheMenuWithEveryButtonKeepsThemApartAndOnScreen) {
    visitedToday();
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);
    game.advance(1);
    shoot("menu_every_button");
    const std::vector<eng::MenuItem*> buttons{menu->getPetButton(),      menu->getLogonButton(),    menu->getCommentButton(),
                                              menu->getFreeGoldButton(), menu->getValuePackButton(), menu->getStartButton(),
                                              menu->getSettingButton(),  menu->getShareButton()};
    const eng::Rect screen(0, 0, 750, 1334);
    for (size_t i = 0; i < buttons.size(); ++i) {
        ASSERT_NE(buttons[i], nullptr) << i;
        EXPECT_TRUE(inside(screenRect(buttons[i]), screen)) << "button " << i;
        // Starting at `i + 1` compares each pair once and no button with itself: 28 pairs for
        // eight buttons.
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(overlap(screenRect(buttons[i]), screenRect(buttons[j]))) << "buttons " << i << " and " << j;
    }
}

TEST_P(FrontEndShots, EachPanelsWritingFitsInsideIt) {
    visitedToday();
    // Worked out from the date that `visitedToday()` stores, so it has to follow that call. With
    // the last visit yesterday and two days in a row on record, the menu opens the daily reward by
    // itself.
    GameData::getInstance()->setLastLogonDaysFrom1970(GameData::getInstance()->getLastLogonDaysFrom1970() - 1);
    GameData::getInstance()->setContinuousLogonDays(2); // the third day in a row
    MenuLayer* menu = launchToMenu();
    ASSERT_NE(menu, nullptr);

    game.advance(1);
    auto* daily = game.panel<DailyRewardLayer>(TAG_PANEL);
    ASSERT_NE(daily, nullptr);
    shoot("daily");
    expectWritingFits(daily, daily->getBackground(), "daily reward");
    // The daily reward has to go first: the panels below are opened from the menu beneath it, and
    // several are looked up under the same tag.
    game.pressBack();

    // One row of the table below. `background` receives the panel as an argument because the panel
    // does not exist until `open` has run. `tag` says where to look for it, and the two dialogs
    // that open under `TAG_TOP_PANEL` override the default.
    struct Panel {
        const char* name;
        std::function<void()> open;
        std::function<eng::Node*(eng::Node*)> background;
        int tag = TAG_PANEL;
    };
    // Shared by the exit, web and rating dialogs, which are all a `PromptLayer`. The cast is
    // unchecked, so a dialog that changes its class needs a function of its own here.
    const auto promptBackground = [](eng::Node* p) {
        return static_cast<eng::Node*>(static_cast<PromptLayer*>(p)->getBackground());
    };
    const std::vector<Panel> panels{
        {"settings", [&] { game.tapNode(menu->getSettingButton()); },
         [](eng::Node* p) { return static_cast<eng::Node*>(static_cast<SettingLayer*>(p)->getBackground()); }},
        {"share", [&] { game.tapNode(menu->getShareButton()); },
         [](eng::Node* p) { return static_cast<eng::Node*>(static_cast<WXSharePanel*>(p)->getBackground()); }},
        {"exit_confirm", [] { showExitConfirm(); }, promptBackground},
        {"web_dialog",
         [] {
             // A long remote message, as the configuration writes it for the player's language.
             const bool zh = eng::Device::getLanguageType() == eng::LanguageType::CHINESE;
             showWebDialogPanel(zh ? "2.0版本来了！六十个新关卡、可以养育的新宠物，还有更多惊喜。"
                                     "现在更新，保留你的进度，把它们全部玩一遍吧！"
                                   : "Version 2.0 is here with sixty new levels, new pets to raise and a lot more. "
                                     "Update now to keep your progress and play them all!",
                                "https://example.com/update", false);
         },
         promptBackground, TAG_TOP_PANEL},
        {"rating_dialog",
         [] {
             const bool zh = eng::Device::getLanguageType() == eng::LanguageType::CHINESE;
             showRatingDialogPanel(zh ? "喜欢泡泡吗？给我们评个分吧！" : "Enjoying Bubble? Please rate us!");
         },
         promptBackground, TAG_TOP_PANEL},
    };
    for (const Panel& panel : panels) {
        panel.open();
        // Half a second lets the panel finish appearing before it is photographed and measured.
        game.advance(0.5);
        eng::Node* shown = game.panel(panel.tag);
        ASSERT_NE(shown, nullptr) << panel.name;
        shoot(panel.name);
        expectWritingFits(shown, panel.background(shown), panel.name);
        game.pressBack();
        // Stops the test instead of going on: a panel left open would be found under the same tag
        // in the next round and measured in place of the new one.
        ASSERT_EQ(game.panel(panel.tag), nullptr) << panel.name;
    }
}

TEST_P(FrontEndShots, TheAdvertisementStandInsWritingFitsItsPanel) {
    visitedToday();
    ASSERT_NE(launchToMenu(), nullptr);
    DesktopHost desktop;
    ASSERT_TRUE(desktop.showInterstitial(0));
    game.advance(0.5);
    eng::Node* ad = game.scene()->getChildByTag(DesktopHost::kAdvertisementTag);
    ASSERT_NE(ad, nullptr);
    shoot("ad_standin");
    expectWritingFits(ad, ad->getChildren().front().get(), "advertisement stand-in");
    game.advance(2);
}

// These strings serve both as the language override and as the ending of the picture names.
INSTANTIATE_TEST_SUITE_P(Languages, FrontEndShots, ::testing::Values("en", "zh"));

} // namespace
