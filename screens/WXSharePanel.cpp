/*
 * Puts up a panel with two share targets and a close button. Each target's handler goes through
 * share(), which hands the app link and the target number to the host and removes the panel
 * without waiting for a result. The back key acts like the close button.
 */
#include "screens/WXSharePanel.h"

#include "engine/platform/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "kit/KivTextManager.h"
#include "platform/PlatformHandler.h"
#include "screens/BubbleApp.h"
#include "ui/PanelParts.h"
#include "ui/PanelTags.h"

using namespace eng;
using namespace PanelParts;

namespace {

const Color3B kTitleColour{92, 51, 23};
const Color3B kCaptionColour{92, 51, 23};

// A round share target with what it does written under it.
Ptr<MenuItem> shareTarget(Sprite* background, const std::string& picture, const std::string& pressedPicture,
                          const std::string& captionKey, float fx, MenuCallback action) {
    // The button is returned without a parent, and the caller must add it to a menu. Its caption
    // is placed on the background instead, so it is not part of the button.
    auto button = MenuItemSprite::create(frame(picture), frame(pressedPicture), std::move(action));
    button->setPosition(at(background, fx, 0.5f));
    auto caption = text(KivTextManager::getStringByName(captionKey), 28, kCaptionColour);
    addAt(background, caption, fx, 0.24f);
    return button;
}

} // namespace

Ptr<WXSharePanel> WXSharePanel::create() { return createWith<WXSharePanel>(); }

void WXSharePanel::showSharePanel() {
    // create() runs only inside the branch, so nothing is built when there is no running scene.
    if (Scene* scene = Director::getInstance()->getRunningScene()) scene->addChild(create(), Z_PANEL, TAG_PANEL);
}

bool WXSharePanel::init() {
    if (!Layer::init()) return false;
    resources_.addAtlas("common/share.plist", "common/share.png");
    background_ = addBackdrop(this, "common/bg651_531.png");

    auto title = text(KivTextManager::getStringByName("share_panel_title"), 44, kTitleColour);
    addAt(background_, title, 0.5f, 0.84f);

    // The menu is attached to the background before it has any items; the three buttons are added
    // to it as they are made.
    Menu* menu = addMenuOn(background_);
    // Equal pictures and a scale of 1 mean that the button looks the same while pressed.
    auto close = scaleButton(frame("btn_close.png"), frame("btn_close.png"), frame("btn_close.png"),
                             [this](Ref* sender) { onClose(sender); }, 1.0f);
    close->setPosition(at(background_, 0.98f, 0.9f));
    closeButton_ = close.get();
    menu->addChild(close);

    auto session = shareTarget(background_, "share_btn_friend_nor.png", "share_btn_friend_down.png", "share_to_chat",
                               0.3f, [this](Ref* sender) { onShareSession(sender); });
    // Only a plain pointer is kept for the getter; the menu holds the button once it is added.
    sessionButton_ = session.get();
    menu->addChild(session);
    auto timeline = shareTarget(background_, "share_btn_circle_nor.png", "share_btn_circle_down.png",
                                "share_to_timeline", 0.7f, [this](Ref* sender) { onShareTimeLine(sender); });
    timelineButton_ = timeline.get();
    menu->addChild(timeline);
    swallowTouches(this);
    return true;
}

// Takes kShareToSession or kShareToTimeline and passes it on unchecked.
void WXSharePanel::share(int target) {
    playButtonSound();
    PlatformHandler::shareAppLinkToWX(BubbleApp::getShareUrl(), BubbleApp::kShareTitle, BubbleApp::kShareDescription,
                                      target);
    // Done after the host call and last of all, because it may destroy the panel.
    removeFromParent();
}

void WXSharePanel::onShareSession(Ref*) { share(kShareToSession); }

void WXSharePanel::onShareTimeLine(Ref*) { share(kShareToTimeline); }

void WXSharePanel::onClose(Ref*) {
    playButtonSound();
    removeFromParent();
}

void WXSharePanel::keyBackHandler() { onClose(this); }
