/*
 * Builds three toggles on a panel and carries out their taps. addSwitches reads each setting once
 * to pick the starting index; from then on the toggle's own index is the input, and the apply
 * functions turn it into a toast and a stored value. The tips setting is shared by every panel
 * through one static, so it should be installed before the switches are built.
 */
#include "ui/SettingSwitches.h"

#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "kit/KivSoundEngine.h"
#include "ui/PanelActions.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace SettingSwitches {
namespace {

// One picture of a switch, optionally with the "off" badge laid over it.
Ptr<Sprite> switchPicture(const std::string& frameName, const std::string& badgeFrame) {
    auto picture = frame(frameName);
    if (!badgeFrame.empty()) addAt(picture, frame(badgeFrame), 0.8f, 0.27f);
    return picture;
}

// Builds the picture twice so that the button's two picture arguments are separate sprites, each
// with its own badge.
Ptr<MenuItem> switchState(const std::string& frameName, const std::string& badgeFrame = "") {
    return scaleButton(switchPicture(frameName, badgeFrame), switchPicture(frameName, badgeFrame), nullptr, nullptr,
                       0.9f);
}

// The order of the items matters: on goes first and off second, matching kOn = 0 and kOff = 1.
Ptr<MenuItemToggle> switchToggle(Ptr<MenuItem> on, Ptr<MenuItem> off, bool startsOff, MenuCallback action) {
    auto toggle = MenuItemToggle::createWithCallback(std::move(action), std::move(on), std::move(off));
    toggle->setSelectedIndex(startsOff ? kOff : kOn);
    return toggle;
}

// Created on first use, so it exists however early setTipsSetting is called.
TipsSetting& tipsSetting() {
    static TipsSetting setting;
    return setting;
}

// Calling an empty std::function throws, so a missing isOn is checked first and counts as on.
bool tipsAreOn() { return !tipsSetting().isOn || tipsSetting().isOn(); }

// A null sender, or one that is not a toggle, counts as on.
bool isOff(Ref* sender) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    return toggle && toggle->getSelectedIndex() == kOff;
}

} // namespace

Toggles addSwitches(Node* panel, const Pictures& pictures, const std::string& track, float rowY) {
    // The track name is captured by copy because the callback runs after this call's reference may
    // have gone.
    auto music = switchToggle(switchState(pictures.musicOn), switchState(pictures.musicOff),
                              !KivSoundEngine::isBGMEnable(), [track](Ref* sender) { applyMusic(sender, track); });
    auto sound = switchToggle(switchState(pictures.soundOn), switchState(pictures.soundOff),
                              !KivSoundEngine::isEffectEnable(), applySound);
    auto tips = switchToggle(switchState(pictures.tips), switchState(pictures.tips, pictures.tipsOffBadge),
                             !tipsAreOn(), applyTips);
    music->setPosition(at(panel, 0.28f, rowY));
    sound->setPosition(at(panel, 0.5f, rowY));
    tips->setPosition(at(panel, 0.72f, rowY));
    // These pointers do not own the toggles, so they must not be used once the toggles are
    // destroyed.
    const Toggles toggles{music.get(), sound.get(), tips.get()};

    auto menu = Menu::createWithItems(music, sound, tips);
    menu->setPosition(Vec2::ZERO);
    panel->addChild(menu);
    return toggles;
}

void applyMusic(Ref* toggle, const std::string& music) {
    playButtonSound();
    if (isOff(toggle)) {
        PanelActions::toast("info_music_off");
        KivSoundEngine::setBGMEnable(false);
    } else {
        PanelActions::toast("info_music_on");
        // Music is enabled before the track is started, so playBGM runs with the new setting in
        // place.
        KivSoundEngine::setBGMEnable(true);
        KivSoundEngine::playBGM(music, true);
    }
}

void applySound(Ref* toggle) {
    playButtonSound();
    const bool off = isOff(toggle);
    PanelActions::toast(off ? "info_sound_off" : "info_sound_on");
    KivSoundEngine::setEffectEnable(!off);
}

// Switches already built keep their index, but their next tap uses the new store.
void setTipsSetting(TipsSetting setting) { tipsSetting() = std::move(setting); }

void applyTips(Ref* toggle) {
    playButtonSound();
    const bool off = isOff(toggle);
    PanelActions::toast(off ? "info_tips_off" : "info_tips_on");
    // With no store installed the toast still appears and nothing is saved; at index 1, store
    // receives false.
    if (tipsSetting().store) tipsSetting().store(!off);
}

} // namespace SettingSwitches
