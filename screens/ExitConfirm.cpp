/*
 * Builds the question on a PromptLayer: the text and a menu of two picture buttons go in through
 * addPromptMsg, placed by fractions of the panel's own size, and the finished prompt is then added
 * to the running scene.
 */
#include "screens/ExitConfirm.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "kit/KivTextManager.h"
#include "ui/CaptionButton.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"
#include "ui/PromptLayer.h"

using namespace eng;
using namespace PanelParts;

namespace {

const Color3B kMessageColour{92, 51, 23};

} // namespace

void showExitConfirm() {
    Scene* scene = Director::getInstance()->getRunningScene();
    // Without a running scene nothing could hold the panel, so the call does nothing.
    if (!scene) return;
    auto prompt = PromptLayer::create();
    PromptLayer* panel = prompt.get();
    const Size size = prompt->getBgSize();

    auto message = text(KivTextManager::getStringByName("exit_confirm_info"), 44, kMessageColour);
    message->setWidth(0.75f * size.width);
    message->setHorizontalAlignment(TextHAlignment::CENTER);
    message->setPosition(0.5f * size.width, 0.6f * size.height);
    prompt->addPromptMsg(message);

    // Lettered pictures, as on every other panel's buttons.
    auto leave = createCaptionButton("btn_red297-139.png", "str_exit_leave.png", [](Ref*) {
        playButtonSound();
        Director::getInstance()->end();
    }, 0.9f);
    leave->setPosition(0.3f * size.width, 0.22f * size.height);
    // The callback takes a plain pointer because this button sits inside the prompt: an owning
    // pointer would make the prompt keep itself alive.
    auto stay = createCaptionButton("btn_blue294-140.png", "str_exit_stay.png",
                                    [panel](Ref* sender) { panel->onClose(sender); }, 0.9f);
    stay->setPosition(0.7f * size.width, 0.22f * size.height);
    auto menu = Menu::create(leave, stay);
    menu->setPosition(Vec2::ZERO);
    prompt->addPromptMsg(menu);
    scene->addChild(prompt, Z_PANEL, TAG_PANEL);
}
