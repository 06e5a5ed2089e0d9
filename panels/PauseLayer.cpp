/*
 * Builds the pause panel's backdrop, setting switches and buttons, and turns presses into ways
 * out. Continue, close and the back key all end in onContinue, which runs the stored callback and
 * detaches the panel. Restart and leave replace the whole scene through PanelActions and do not
 * run that callback. The backdrop must be built first, because the switches and buttons are placed
 * on it.
 */
#include "panels/PauseLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "ui/CaptionButton.h"
#include "ui/PanelActions.h"
#include "ui/PanelParts.h"
#include "ui/SettingSwitches.h"

using namespace eng;
using namespace PanelParts;

Ptr<PauseLayer> PauseLayer::create() { return createWith<PauseLayer>(); }

bool PauseLayer::init() {
    if (!Layer::init()) return false;
    addBg();
    addSoundAndGuideSettingsButtons();
    addGameOperationButtons();
    swallowTouches(this);
    return true;
}

void PauseLayer::addBg() {
    background_ = addBackdrop(this, "common/bg737_728.png");

    auto plate = frame("pause_name_bg.png");
    addAt(background_, plate, 0.46f, 0.95f);
    auto title = localFrame("str_game_stop.png");
    title->setPosition(at(plate.get(), 0.55f, 0.5f));
    plate->addChild(title);
}

void PauseLayer::addSoundAndGuideSettingsButtons() {
    auto strip = frame("pause_little_bg.png");
    addAt(background_, strip, 0.5f, 0.75f);
    switches_ = SettingSwitches::addSwitches(background_,
                                             {"pause_music_on.png", "pause_music_off.png", "pause_voice_on.png",
                                              "pause_voice_off.png", "pause_info.png", "pause_info_close.png"},
                                             kMusic);
}

void PauseLayer::addGameOperationButtons() {
    auto menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu);

    auto close = frameButton("btn_close.png", 0.9f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.88f, 0.9f));
    closeButton_ = close.get();
    menu->addChild(close);

    // One button of the column. slot points at the member that receives the finished button, so
    // the matching getter returns it after init.
    struct Operation {
        float y;
        const char* caption;
        MenuCallback action;
        MenuItem** slot;
    };
    const Operation operations[] = {
        {0.57f, "continue_game.png", [this](Ref* sender) { onContinue(sender); }, &continueButton_},
        {0.37f, "pause_replay.png", [this](Ref* sender) { onRestart(sender); }, &restartButton_},
        {0.17f, "leave_level.png", [this](Ref* sender) { onLeave(sender); }, &leaveButton_},
    };
    for (const Operation& operation : operations) {
        auto button = createCaptionButton("btn_red297-139.png", operation.caption, operation.action, 0.9f);
        button->setPosition(at(background_, 0.5f, operation.y));
        *operation.slot = button.get();
        menu->addChild(button);
    }
}

// Music passes the same track path that addSwitches received; sound and tips need only the toggle.
void PauseLayer::onMusic(Ref* sender) { SettingSwitches::applyMusic(sender, kMusic); }
void PauseLayer::onSound(Ref* sender) { SettingSwitches::applySound(sender); }
void PauseLayer::onGuide(Ref* sender) { SettingSwitches::applyTips(sender); }

// Plays no sound here, because onContinue already does and a press would be heard twice.
void PauseLayer::onClose(Ref* sender) { onContinue(sender); }

void PauseLayer::onContinue(Ref*) {
    playButtonSound();
    // The callback may drop the last other reference to the panel; keep holds it alive until
    // removeFromParent has returned.
    Ptr<PauseLayer> keep(this);
    if (continueCallback_) continueCallback_(this);
    removeFromParent();
}

void PauseLayer::onRestart(Ref*) {
    playButtonSound();
    // True raises the flag for entering the level directly before the scene changes; onLeave takes
    // the same route without it.
    PanelActions::leaveToLevelMap(true);
}

void PauseLayer::onLeave(Ref*) {
    playButtonSound();
    PanelActions::leaveToLevelMap(false);
}

void PauseLayer::keyBackHandler() { onContinue(this); }
