/*
 * Builds a prompt with a question and two buttons and lays it over whatever scene is running.
 * Everything is placed in fractions of the prompt's own background size, so the prompt is created
 * before its text and buttons can be positioned. It joins the scene last, once it is complete.
 */
#include "screens/ExitConfirm.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "kit/KivTextManager.h"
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
    // With no running scene there is nothing to attach the panel to, so the call does nothing.
    if (!scene) return;
    auto prompt = PromptLayer::create();
    PromptLayer* panel = prompt.get();
    const Size size = prompt->getBgSize();

    auto message = text(KivTextManager::getStringByName("exit_confirm_info"), 44, kMessageColour);
    message->setWidth(0.75f * size.width);
    message->setHorizontalAlignment(TextHAlignment::CENTER);
    message->setPosition(0.5f * size.width, 0.6f * size.height);
    prompt->addPromptMsg(message);

    auto leave = letteredButton("btn_red297-139.png", KivTextManager::getStringByName("exit_confirm_leave"), [](Ref*) {
        playButtonSound();
        Director::getInstance()->end();
    });
    leave->setPosition(0.3f * size.width, 0.22f * size.height);
    auto stay = letteredButton("btn_blue294-140.png", KivTextManager::getStringByName("exit_confirm_stay"),
                               [panel](Ref* sender) { panel->onClose(sender); });
    stay->setPosition(0.7f * size.width, 0.22f * size.height);
    auto menu = Menu::create(leave, stay);
    // With the menu at the origin, the button positions above count directly in the panel's
    // coordinates.
    menu->setPosition(Vec2::ZERO);
    prompt->addPromptMsg(menu);
    scene->addChild(prompt, Z_PANEL, TAG_PANEL);
}
