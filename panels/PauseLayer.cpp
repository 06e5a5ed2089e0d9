#include "panels/PauseLayer.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "guide/GuideManager.h"
#include "kit/KivSoundEngine.h"
#include "ui/CaptionButton.h"
#include "ui/PanelActions.h"
#include "ui/PanelParts.h"

using namespace eng;
using namespace PanelParts;

namespace {

constexpr unsigned kOn = 0;
constexpr unsigned kOff = 1;

// One picture of a switch, optionally with the "off" badge laid over it.
Ptr<Sprite> switchPicture(const std::string& frameName, bool withOffBadge) {
    auto picture = frame(frameName);
    if (withOffBadge) {
        auto badge = frame("pause_info_close.png");
        badge->setPosition(at(picture.get(), 0.8f, 0.27f));
        picture->addChild(badge);
    }
    return picture;
}

Ptr<MenuItem> switchState(const std::string& frameName, bool withOffBadge = false) {
    return scaleButton(switchPicture(frameName, withOffBadge), switchPicture(frameName, withOffBadge), nullptr,
                       nullptr, 0.9f);
}

Ptr<MenuItemToggle> switchToggle(Ptr<MenuItem> on, Ptr<MenuItem> off, bool startsOff, MenuCallback action) {
    auto toggle = MenuItemToggle::createWithCallback(std::move(action), std::move(on), std::move(off));
    toggle->setSelectedIndex(startsOff ? kOff : kOn);
    return toggle;
}

unsigned stateOf(Ref* sender) {
    auto* toggle = dynamic_cast<MenuItemToggle*>(sender);
    return toggle ? toggle->getSelectedIndex() : kOn;
}

} // namespace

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
    addChild(createDimLayer());
    const Size screen = Director::getInstance()->getVisibleSize();
    auto background = Sprite::create("common/bg737_728.png");
    background->setPosition(0.52f * screen.width, 0.5f * screen.height);
    background_ = background.get();
    addChild(background);

    auto plate = frame("pause_name_bg.png");
    addAt(background_, plate, 0.46f, 0.95f);
    auto title = localFrame("str_game_stop.png");
    title->setPosition(at(plate.get(), 0.55f, 0.5f));
    plate->addChild(title);
}

void PauseLayer::addSoundAndGuideSettingsButtons() {
    auto strip = frame("pause_little_bg.png");
    addAt(background_, strip, 0.5f, 0.75f);

    auto music = switchToggle(switchState("pause_music_on.png"), switchState("pause_music_off.png"),
                              !KivSoundEngine::isBGMEnable(), [this](Ref* sender) { onMusic(sender); });
    music->setPosition(at(background_, 0.28f, 0.75f));
    musicToggle_ = music.get();
    auto sound = switchToggle(switchState("pause_voice_on.png"), switchState("pause_voice_off.png"),
                              !KivSoundEngine::isEffectEnable(), [this](Ref* sender) { onSound(sender); });
    sound->setPosition(at(background_, 0.5f, 0.75f));
    soundToggle_ = sound.get();
    auto tips = switchToggle(switchState("pause_info.png"), switchState("pause_info.png", true),
                             !GuideManager::getInstance()->getIsGuideOpened(), [this](Ref* sender) { onGuide(sender); });
    tips->setPosition(at(background_, 0.72f, 0.75f));
    guideToggle_ = tips.get();

    auto menu = Menu::createWithItems(music, sound, tips);
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu);
}

void PauseLayer::addGameOperationButtons() {
    auto menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    background_->addChild(menu);

    auto close = frameButton("btn_close.png", 0.9f, [this](Ref* sender) { onClose(sender); });
    close->setPosition(at(background_, 0.88f, 0.9f));
    closeButton_ = close.get();
    menu->addChild(close);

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

void PauseLayer::onMusic(Ref* sender) {
    playButtonSound();
    if (stateOf(sender) == kOff) {
        PanelActions::toast("info_music_off");
        KivSoundEngine::setBGMEnable(false);
    } else {
        PanelActions::toast("info_music_on");
        KivSoundEngine::setBGMEnable(true);
        KivSoundEngine::playBGM("sound/music_ingame.mp3", true);
    }
}

void PauseLayer::onSound(Ref* sender) {
    playButtonSound();
    const bool off = stateOf(sender) == kOff;
    PanelActions::toast(off ? "info_sound_off" : "info_sound_on");
    KivSoundEngine::setEffectEnable(!off);
}

void PauseLayer::onGuide(Ref* sender) {
    playButtonSound();
    const bool off = stateOf(sender) == kOff;
    PanelActions::toast(off ? "info_tips_off" : "info_tips_on");
    GuideManager* guide = GuideManager::getInstance();
    guide->setIsGuideOpened(!off);
    guide->saveGuideData();
}

void PauseLayer::onClose(Ref* sender) { onContinue(sender); }

void PauseLayer::onContinue(Ref*) {
    playButtonSound();
    Ptr<PauseLayer> keep(this);
    if (continueCallback_) continueCallback_(this);
    removeFromParent();
}

void PauseLayer::onRestart(Ref*) {
    playButtonSound();
    PanelActions::leaveToLevelMap(true);
}

void PauseLayer::onLeave(Ref*) {
    playButtonSound();
    PanelActions::leaveToLevelMap(false);
}

void PauseLayer::keyBackHandler() { onContinue(this); }
