/*
 * Assembles the settings panel from a backdrop, a title, the switches, a close button and up to
 * three optional buttons. init() counts the optional buttons first, because that number picks the
 * tall or the compact picture, and compact_ then decides where the title, the switches, the close
 * button and the version text go. The parts are placed on background_, so the backdrop has to
 * exist before the add methods run. Handlers for the switches pass on to SettingSwitches, the
 * others to the platform or the share panel.
 */
#include "screens/SettingLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "kit/KivTextManager.h"
#include "kit/KivTools.h"
#include "platform/KivPlatformHandler.h"
#include "platform/PlatformHandler.h"
#include "screens/MenuLayer.h"
#include "screens/WXSharePanel.h"
#include "ui/CaptionButton.h"
#include "ui/PanelParts.h"
#include "ui/SettingSwitches.h"

using namespace eng;
using namespace PanelParts;

namespace {
constexpr const char* kBackground = "common/bg737_728.png";
// Without optional buttons the switches alone would leave the tall panel empty.
constexpr const char* kCompactBackground = "common/bg651_531.png";
// The optional buttons share the panel's height below the switches evenly.
constexpr float kButtonsTop = 0.74f;
constexpr float kSwitchRowY = 0.75f;
constexpr float kCompactSwitchRowY = 0.52f;

// Asks the same three questions as addButtons(). A new optional button has to be counted here too,
// or a panel with that one alone would come out compact.
int optionalButtonCount() {
    return int(PlatformHandler::isShowCommentBtn()) + int(PlatformHandler::isSupportWX()) +
           int(PlatformHandler::isShowMoreGameBtn());
}
} // namespace

Ptr<SettingLayer> SettingLayer::create() { return createWith<SettingLayer>(); }

bool SettingLayer::init() {
    if (!Layer::init()) return false;
    resources_.addAtlas("common/setting.plist", "common/setting.png");
    compact_ = optionalButtonCount() == 0;
    const char* picture = compact_ ? kCompactBackground : kBackground;
    resources_.addPicture(picture);
    background_ = addBackdrop(this, picture);
    addTitle();
    addSwitches(compact_ ? kCompactSwitchRowY : kSwitchRowY);
    addButtons();
    const std::string version = KivTools::getFormattedString(KivTextManager::getStringByName("setting_version"),
                                                             KivPlatformHandler::getAppVersion());
    addAt(background_, text(version, 26, Color3B{150, 120, 90}), 0.5f, compact_ ? 0.18f : 0.06f);
    swallowTouches(this);
    return true;
}

void SettingLayer::addTitle() {
    auto plate = frame("name_bg.png");
    addAt(background_, plate, 0.46f, compact_ ? 0.93f : 0.95f);
    addAt(plate, localFrame("str_game_setting.png"), 0.55f, 0.5f);
}

void SettingLayer::addSwitches(float rowY) {
    addAt(background_, frame("little_bg.png"), 0.5f, rowY);
    switches_ = SettingSwitches::addSwitches(background_,
                                             {"music_button_on.png", "music_button_off.png", "voice_button_on.png",
                                              "voice_button_off.png", "info.png", "info_close.png"},
                                             MenuLayer::kMusic, rowY);
}

void SettingLayer::addButtons() {
    Menu* menu = addMenuOn(background_);

    auto close = frameButton("btn_close.png", 0.9f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.88f, compact_ ? 0.87f : 0.9f));
    closeButton_ = close.get();
    menu->addChild(close);

    struct Option {
        const char* caption;
        bool shown;
        MenuCallback action;
        MenuItem** slot;
    };
    // The slot points at the member behind a getter, so a skipped entry leaves that member null.
    const Option options[] = {
        {"str_game_rate.png", PlatformHandler::isShowCommentBtn(), [this](Ref* s) { onRate(s); }, &rateButton_},
        {"str_share.png", PlatformHandler::isSupportWX(), [this](Ref* s) { onShare(s); }, &shareButton_},
        {"str_more.png", PlatformHandler::isShowMoreGameBtn(), [this](Ref* s) { onMoreGames(s); }, &moreGamesButton_},
    };
    int shown = 0;
    for (const Option& option : options) shown += option.shown ? 1 : 0;
    int k = 0;
    for (const Option& option : options) {
        if (!option.shown) continue;
        auto button = createCaptionButton("btn_red297-139.png", option.caption, option.action, 0.9f);
        // Button k of n sits at 0.74 - k * 0.74 / (n + 1) of the height: three land at 0.555, 0.37
        // and 0.185, a single one at 0.37. Raising k before its use keeps the first button below
        // the top line.
        button->setPosition(at(background_, 0.5f, kButtonsTop - static_cast<float>(++k) * kButtonsTop / (shown + 1)));
        *option.slot = button.get();
        menu->addChild(button);
    }
}

// Has to name the same kMusic as addSwitches(), so that both act on the same music.
void SettingLayer::onMusic(Ref* sender) { SettingSwitches::applyMusic(sender, MenuLayer::kMusic); }
void SettingLayer::onSound(Ref* sender) { SettingSwitches::applySound(sender); }
void SettingLayer::onGuide(Ref* sender) { SettingSwitches::applyTips(sender); }

void SettingLayer::onRate(Ref*) {
    playButtonSound();
    PlatformHandler::viewAppInStore();
}

void SettingLayer::onShare(Ref*) {
    playButtonSound();
    WXSharePanel::showSharePanel();
}

void SettingLayer::onMoreGames(Ref*) {
    playButtonSound();
    PlatformHandler::showMoreGame();
}

void SettingLayer::onClose(Ref*) {
    playButtonSound();
    removeFromParent();
}

// Back acts as the close button does, its sound included.
void SettingLayer::keyBackHandler() { onClose(this); }
