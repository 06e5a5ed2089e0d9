#include "screens/WebDialog.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "kit/KivTextManager.h"
#include "platform/KivPlatformHandler.h"
#include "platform/PlatformHandler.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"
#include "ui/PromptLayer.h"

#include <algorithm>
#include <functional>

using namespace eng;
using namespace PanelParts;

namespace {

const Color3B kMessageColour{92, 51, 23};
// The message's room on the background, in fractions of it: between the close button and
// the buttons.
constexpr float kMessageWidth = 0.75f;
constexpr float kMessageHeight = 0.46f;
// Centred at 0.6 with a height of 0.46, the message may reach from 0.37 to 0.83 of the background,
// clear of the buttons' centre line at 0.22.
constexpr float kMessageCentreY = 0.6f;
constexpr float kButtonsY = 0.22f;

// The message wrapped to the room's width and shrunk, if it is long, to fit its height.
Ptr<Label> fittedMessage(const std::string& message, const Size& background) {
    auto label = text(message, 40, kMessageColour);
    label->setWidth(kMessageWidth * background.width);
    label->setHorizontalAlignment(TextHAlignment::CENTER);
    const Size size = label->getContentSize();
    // An empty message may measure zero, and the divisions below must not see that.
    if (size.width > 0 && size.height > 0) {
        // The smallest ratio wins and 1 is the ceiling, so short text is not enlarged. On a
        // background 600 high the room is 276; a label 552 high is drawn at 0.5.
        label->setScale(std::min({1.0f, kMessageWidth * background.width / size.width,
                                  kMessageHeight * background.height / size.height}));
    }
    label->setPosition(0.5f * background.width, kMessageCentreY * background.height);
    return label;
}

} // namespace

namespace {

// The prompt with `message`, a red button `action` captioned `caption` that closes it after its
// action, and unless `forced` a blue "Later" that only closes it.
void showOfferPanel(const std::string& message, const std::string& caption, std::function<void()> action,
                    bool forced) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    auto prompt = PromptLayer::create();
    PromptLayer* panel = prompt.get();
    const Size size = prompt->getBgSize();
    prompt->setDismissible(!forced);
    prompt->addPromptMsg(fittedMessage(message, size));

    auto open = letteredButton("btn_red297-139.png", caption, [panel, action](Ref* sender) {
        if (action) action();
        panel->onClose(sender);
    });
    auto menu = Menu::create(open);
    if (forced) {
        open->setPosition(0.5f * size.width, kButtonsY * size.height);
    } else {
        open->setPosition(0.3f * size.width, kButtonsY * size.height);
        auto later = letteredButton("btn_blue294-140.png", KivTextManager::getStringByName("web_dialog_later"),
                                    [panel](Ref* sender) { panel->onClose(sender); });
        later->setPosition(0.7f * size.width, kButtonsY * size.height);
        menu->addChild(later);
    }
    menu->setPosition(Vec2::ZERO);
    prompt->addPromptMsg(menu);
    scene->addChild(prompt, Z_HOST_DIALOG, TAG_TOP_PANEL);
}

} // namespace

void showWebDialogPanel(const std::string& message, const std::string& url, bool forced) {
    showOfferPanel(message, KivTextManager::getStringByName("web_dialog_open"),
                   [url] { KivPlatformHandler::openWebUrl(url); }, forced);
}

void showRatingDialogPanel(const std::string& message) {
    showOfferPanel(message, KivTextManager::getStringByName("comment_dialog_rate"),
                   [] { PlatformHandler::viewAppInStore(); }, false);
}
