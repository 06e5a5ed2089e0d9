/*
 * Builds a full-screen advertisement from a picture file and closes it at the end of a touch, with
 * or without opening its page. init() lays out the children in this node's own coordinates, and
 * onTouchEnded() converts the touch into the same coordinates before comparing it with their
 * boxes. A tap on the dark area outside both does nothing.
 */
#include "config/KivInterstitialNode.h"

#include "config/KivConfigUtils.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "platform/KivPlatformHandler.h"

using namespace eng;

namespace {
constexpr float kHeightShare = 0.8f;
constexpr float kCloseFontSize = 72;
const Color4B kShade(0, 0, 0, 200);
} // namespace

Ptr<KivInterstitialNode> KivInterstitialNode::createWithArguments(const std::string& picturePath,
                                                                 const std::string& clickUrl) {
    return createWith<KivInterstitialNode>(picturePath, clickUrl);
}

bool KivInterstitialNode::init(const std::string& picturePath, const std::string& clickUrl) {
    if (!Node::init() || picturePath.empty()) return false;
    Texture2D* texture = KivConfigUtils::loadAdImg(picturePath);
    if (!texture) return false;
    clickUrl_ = clickUrl;
    const Size screen = Director::getInstance()->getVisibleSize();
    setContentSize(screen);
    addChild(LayerColor::create(kShade));

    auto picture = Sprite::createWithTexture(texture);
    picture->setPosition(Vec2(screen.width / 2, screen.height / 2));
    // Scales by height alone: on a screen 1000 high, a picture 400 pixels high gets 0.8 * 1000 /
    // 400 = 2.
    picture->setScale(kHeightShare * screen.height / float(texture->getPixelsHigh()));
    picture_ = picture.get();
    addChild(picture);

    auto close = Label::createWithSystemFont("X", "Arial", kCloseFontSize);
    // Read after the position and scale are set, since the box depends on both.
    Rect box = picture_->getBoundingBox();
    close->setPosition(Vec2(box.getMaxX(), box.getMaxY()));
    close->setName("close");
    addChild(close, 1);

    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        EventListenerTouchOneByOne::forwardingTo(this, true), this);
    return true;
}

// Can drop the last reference to this node, so use no member after calling it.
void KivInterstitialNode::onClose() { removeFromParent(); }

bool KivInterstitialNode::onTouchBegan(Touch*, Event*) { return true; }

void KivInterstitialNode::onTouchEnded(Touch* touch, Event*) {
    Vec2 point = convertToNodeSpace(touch->getLocation());
    Node* close = getChildByName("close");
    // The X overlaps the picture's corner, so it is tested first; otherwise a tap there could open
    // the page.
    if (close && close->getBoundingBox().containsPoint(point)) {
        onClose();
    } else if (picture_->getBoundingBox().containsPoint(point)) {
        if (!clickUrl_.empty()) KivPlatformHandler::openWebUrl(clickUrl_);
        onClose();
    }
}
