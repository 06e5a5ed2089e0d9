// The desktop's web offer dialog, as a player meets it over the main menu: the page opens only
// through its open button, once; later and the back key close it; a forced offer stays.

#include "tests/screens/MenuFixture.h"
#include "tests/screens/ShotChecks.h"

#include "platform/DesktopHost.h"
#include "platform/KivPlatformHandler.h"
#include "screens/WebDialog.h"
#include "ui/PromptLayer.h"

#include <string>
#include <vector>

namespace {

using namespace menutest;

const std::string kMessage = "A new version is out with twenty new levels.";
const std::string kUrl = "https://example.com/update?from=1.0";

// Puts a DesktopHost in place of the harness's host, with the in-game panel as its web dialog.
// Tests ask for a dialog through KivPlatformHandler, then read the outcome from the running scene
// and from the recorded commands.
class WebDialogTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Records the command and reports success, so no browser starts during the tests.
        desktop.setLauncher([this](const std::vector<std::string>& argv) { started.push_back(argv); return true; });
        desktop.setWebDialog(showWebDialogPanel);
        Host::setCurrent(&desktop);
        visitedToday();
        ASSERT_NE(launchToMenu(), nullptr);
    }
    void TearDown() override {
        // `desktop` is a member and dies with the fixture, so the harness's host has to be current
        // again before the rest is torn down.
        Host::setCurrent(&game.host());
        MenuFixture::TearDown();
    }
    PromptLayer* offer(bool forced) {
        KivPlatformHandler::showWebDialog(kMessage, kUrl, forced);
        return dialog();
    }
    // Looks the panel up afresh on each call; null is how the tests see that the dialog has
    // closed.
    PromptLayer* dialog() { return game.panel<PromptLayer>(TAG_TOP_PANEL); }
    // Null both when no dialog is open and when the open one has no such button, so tests assert
    // it before tapping.
    eng::Node* button(const char* key) { return dialog() ? buttonReading(dialog(), textOf(key)) : nullptr; }
    // Needs an open dialog, as the count walks the node without a null check. Hidden sprites are
    // not counted.
    int closeButtonsShown() { return countSpritesShowing(dialog(), "btn_close.png"); }

    DesktopHost desktop;
    // One entry per launch: the program first, then its arguments.
    std::vector<std::vector<std::string>> started;
};

TEST_F(WebDialogTest, ShowsTheMessageAndOpenHandsThePageToTheBrowserOnceAndCloses) {
    PromptLayer* shown = offer(false);
    ASSERT_NE(shown, nullptr) << "an in-game dialog";
    EXPECT_NE(findNode<eng::Label>(shown, [](eng::Label* l) { return l->getString() == kMessage; }), nullptr);
    EXPECT_TRUE(started.empty()) << "nothing opens before the player agrees";
    EXPECT_EQ(closeButtonsShown(), 1);

    ASSERT_NE(button("web_dialog_open"), nullptr);
    game.tapNode(button("web_dialog_open"));
    EXPECT_EQ(started, (std::vector<std::vector<std::string>>{{"xdg-open", kUrl}}));
    EXPECT_EQ(dialog(), nullptr);
    // Half a second more, to catch a second launch that comes late.
    game.advance(0.5);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(WebDialogTest, AVeryLongMessageShrinksToStayBetweenTheCloseButtonAndTheButtons) {
    std::string message;
    // Twelve copies of 44 characters and a space make 540 characters.
    for (int i = 0; i < 12; ++i) message += kMessage + " ";
    KivPlatformHandler::showWebDialog(message, kUrl, false);
    ASSERT_NE(dialog(), nullptr);
    // Matching the whole string shows that the text was kept complete and not cut to fit.
    auto* label = findNode<eng::Label>(dialog(), [&](eng::Label* l) { return l->getString() == message; });
    ASSERT_NE(label, nullptr);
    const eng::Rect text = shotchecks::screenRect(label);
    // Both rectangle checks allow half a point, so edges that merely touch do not count as
    // overlapping.
    EXPECT_TRUE(shotchecks::inside(text, shotchecks::screenRect(dialog()->getBackground())));
    EXPECT_FALSE(shotchecks::overlap(text, shotchecks::screenRect(button("web_dialog_open"))));
    EXPECT_FALSE(shotchecks::overlap(text, shotchecks::screenRect(button("web_dialog_later"))));
}

TEST_F(WebDialogTest, LaterAndTheBackKeyCloseWithoutOpening) {
    offer(false);
    ASSERT_NE(button("web_dialog_later"), nullptr);
    game.tapNode(button("web_dialog_later"));
    EXPECT_EQ(dialog(), nullptr);

    // A second offer, since the first was closed by its later button; this one is for the back
    // key.
    offer(false);
    game.pressBack();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_NE(game.menu(), nullptr) << "back closed the dialog, not the menu";
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
    EXPECT_TRUE(started.empty());
}

TEST_F(WebDialogTest, AForcedOfferStaysUntilThePageIsOpened) {
    PromptLayer* shown = offer(true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(button("web_dialog_later"), nullptr);
    EXPECT_EQ(closeButtonsShown(), 0);

    // Each of these inputs could close or bypass an ordinary panel. They run in a row on one
    // dialog, with time afterwards for a delayed close.
    game.pressBack();
    game.tap(eng::Vec2(20, 20));                                  // outside the panel
    game.tap(ScreenHarness::centreOnScreen(shown->getBackground())); // on the message
    game.tapNode(game.menu()->getSettingButton());                // the menu underneath
    game.advance(0.5);
    // Compared with the first pointer, so that a dialog closed and opened again would not pass as
    // one that stayed.
    EXPECT_EQ(dialog(), shown);
    EXPECT_NE(game.menu(), nullptr);
    EXPECT_TRUE(started.empty());

    game.tapNode(button("web_dialog_open"));
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(dialog(), nullptr);
}

} // namespace

// The rating prompt sits under the same tag as the web offer, so dialog() and button() serve here
// too.
TEST_F(WebDialogTest, TheRatingPromptIsADialogWhoseRateButtonSaysWhatTheDesktopLacks) {
    desktop.setCommentDialog(showRatingDialogPanel);
    KivPlatformHandler::showCommentDialog("Enjoying Bubble? Please rate us!");
    ASSERT_NE(dialog(), nullptr) << "an in-game dialog, not a toast";
    EXPECT_NE(buttonReading(dialog(), "Enjoying Bubble? Please rate us!"), nullptr);
    ASSERT_NE(button("comment_dialog_rate"), nullptr);
    ASSERT_NE(button("web_dialog_later"), nullptr);
    // The rate button's text is part of the file name, so runs with different wording keep
    // separate pictures.
    EXPECT_TRUE(game.screenshot(shotchecks::shotPath("rating_dialog_" + textOf("comment_dialog_rate") + ".png")));
    game.tapNode(button("comment_dialog_rate"));
    EXPECT_EQ(dialog(), nullptr);
    // The toast hangs directly under the scene with its own tag, which is why it is found after
    // the dialog has gone.
    eng::Node* toast = game.scene()->getChildByTag(DesktopHost::kToastTag);
    ASSERT_NE(toast, nullptr);
    EXPECT_NE(buttonReading(toast, textOf("desktop_no_store")), nullptr);

    // Rating closed the first prompt, so the later button needs a new one.
    KivPlatformHandler::showCommentDialog("Enjoying Bubble?");
    game.tapNode(button("web_dialog_later"));
    EXPECT_EQ(dialog(), nullptr);
}
