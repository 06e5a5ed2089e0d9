/*
 * Builds the current button advertisement as a pulsing menu item and rebuilds it when the
 * manager's current index moves. Entering the stage registers the node with the manager and
 * leaving it unregisters it. updateBtnNode does the building, and shownIndex_ with shown_ records
 * what it built. A tap goes back through the manager, which picks the next advertisement.
 */
#include "config/KivBtnAdNode.h"

#include "config/KivBtnAdManager.h"
#include "config/KivConfigUtils.h"
#include "engine/action/ActionComposition.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "platform/KivPlatformHandler.h"

using namespace eng;

namespace {
// Time of one half of the pulse: shrinking to 0.8 and growing back take 0.25 s each, so a full
// beat lasts 0.5 s.
constexpr float kPulseSeconds = 0.25f;
constexpr float kPulseScale = 0.8f;

Ptr<Node> pictureOf(const std::string& url) {
    Texture2D* texture = KivConfigUtils::loadAdImg(KivConfigUtils::getAdImgPath(url));
    return texture ? Ptr<Node>(Sprite::createWithTexture(texture)) : Ptr<Node>();
}
} // namespace

Ptr<KivBtnAdNode> KivBtnAdNode::create() { return createWith<KivBtnAdNode>(); }

bool KivBtnAdNode::init() { return Node::init(); }

void KivBtnAdNode::onEnter() {
    Node::onEnter();
    KivBtnAdManager::getInstance()->addBtnAdNode(this);
    // Its ad may have become ready after it was made and before it came on stage (the menu's
    // transition), when nobody told it.
    updateBtnNode();
}

void KivBtnAdNode::onExit() {
    KivBtnAdManager::getInstance()->removeBtnAdNode(this);
    Node::onExit();
}

void KivBtnAdNode::clearContent() {
    removeAllChildren();
    shownIndex_ = -1;
    shown_ = false;
}

void KivBtnAdNode::updateBtnNode() {
    KivBtnAdManager* manager = KivBtnAdManager::getInstance();
    if (!manager->getIsAdEnable()) {
        clearContent();
        return;
    }
    int current = manager->getAdIndex();
    // The same advertisement is left alone, so repeated calls neither reload its pictures nor
    // restart the pulse.
    if (shown_ && shownIndex_ == current) return;
    clearContent();
    KivBtnAdData* ad = manager->getBtnAdDataByIndex(current);
    if (!ad || !ad->getIsAdReady()) {
        manager->checkAdReadyStatus();
        return;
    }
    Ptr<Node> normal = pictureOf(ad->getNorImgUrl());
    if (!normal) return; // its picture was damaged and is gone; nothing to show
    Ptr<Node> pressed = ad->getDowImgUrl().empty() ? Ptr<Node>() : pictureOf(ad->getDowImgUrl());
    auto item = MenuItemSprite::create(normal, pressed, [this](Ref* sender) { onClickHandler(sender); });
    auto menu = Menu::create();
    menu->setPosition(Vec2::ZERO);
    menu->addChild(item);
    addChild(menu);
    item->runAction(RepeatForever::create(Sequence::create(
        {ScaleTo::create(kPulseSeconds, kPulseScale), ScaleTo::create(kPulseSeconds, 1.0f)})));
    // Set only after the content is attached: every earlier return leaves the node at -1 and not
    // shown, so the next call tries again.
    shownIndex_ = current;
    shown_ = true;
}

void KivBtnAdNode::onClickHandler(Ref*) {
    KivBtnAdManager* manager = KivBtnAdManager::getInstance();
    // Looks up the advertisement on show, so the page matches the picture tapped. btnAdClicked
    // comes last because it can move the current index.
    if (KivBtnAdData* ad = manager->getBtnAdDataByIndex(shownIndex_); ad && !ad->getClickUrl().empty())
        KivPlatformHandler::openWebUrl(ad->getClickUrl());
    manager->btnAdClicked();
}
