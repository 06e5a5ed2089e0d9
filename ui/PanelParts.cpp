/*
 * Supplies small builders that panels combine: backdrop and touch catcher first, then buttons and
 * labels placed by fractions of their parent. Functions returning a Ptr hand over a node that
 * still needs a parent, while addBackdrop and addMenuOn attach theirs and return a plain pointer
 * that the parent keeps alive.
 */
#include "ui/PanelParts.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/render/TextureCache.h"
#include "kit/KivSoundEngine.h"
#include "kit/KivTextManager.h"
#include "kit/ScaleButton.h"
#include "progress/GameData.h"

using namespace eng;

namespace PanelParts {

void playButtonSound() { KivSoundEngine::playGameEffect(kButtonSound); }

Ptr<LayerColor> createDimLayer() { return LayerColor::create(Color4B(0, 0, 0, 128)); }

void swallowTouches(Node* panel) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch wherever it lands, and swallowing then keeps it from
    // listeners further down.
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, panel);
}

void swallowTouchesOn(Node* area) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The touch is converted into the area's own space, so the test rectangle can start at zero
    // wherever the area stands. A touch outside returns false and stays available to others.
    listener->onTouchBegan = [area](Touch* touch, Event*) {
        const Size size = area->getContentSize();
        return Rect(Vec2::ZERO, size).containsPoint(area->convertToNodeSpace(touch->getLocation()));
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, area);
}

Sprite* addBackdrop(Node* panel, const std::string& picture, float fx, float fy) {
    // Added before the picture, so the dimming lies behind it.
    panel->addChild(createDimLayer());
    const Size screen = Director::getInstance()->getVisibleSize();
    auto background = Sprite::create(picture);
    background->setPosition(fx * screen.width, fy * screen.height);
    panel->addChild(background);
    return background.get();
}

Menu* addMenuOn(Node* parent) {
    auto menu = Menu::create();
    // With the menu at the origin, button positions can be given directly in the parent's
    // coordinates.
    menu->setPosition(Vec2::ZERO);
    parent->addChild(menu);
    return menu.get();
}

// The parent needs its content size before this is called; with a zero size every fraction lands
// on the origin.
Vec2 at(const Node* parent, float fx, float fy) {
    const Size size = parent->getContentSize();
    return {fx * size.width, fy * size.height};
}

void addAt(Node* parent, Node* child, float fx, float fy) {
    child->setPosition(at(parent, fx, fy));
    parent->addChild(child);
}

Vec2 screenCentre() {
    const Size size = Director::getInstance()->getVisibleSize();
    return {size.width / 2, size.height / 2};
}

Ptr<Sprite> frame(const std::string& frameName) { return Sprite::createWithSpriteFrameName(frameName); }

Ptr<Sprite> localFrame(const std::string& frameName) { return frame(KivTextManager::getLocalImg(frameName)); }

Ptr<MenuItem> scaleButton(Ptr<Node> normal, Ptr<Node> pressed, Ptr<Node> disabled, MenuCallback callback,
                          float pressedScale) {
    // Without a disabled picture, the shorter overload is used and no null node is passed on.
    if (!disabled) return ScaleButton::create(std::move(normal), std::move(pressed), std::move(callback), pressedScale);
    return ScaleButton::create(std::move(normal), std::move(pressed), std::move(disabled), std::move(callback),
                               pressedScale);
}

Ptr<MenuItem> frameButton(const std::string& frameName, float pressedScale, MenuCallback callback,
                          const std::string& disabledFrame) {
    // The same frame is made twice because a node can have only one parent, so the two looks
    // cannot share a sprite.
    return scaleButton(frame(frameName), frame(frameName), disabledFrame.empty() ? nullptr : frame(disabledFrame),
                       std::move(callback), pressedScale);
}

Ptr<Label> text(const std::string& content, float baseSize, const Color3B& colour) {
    auto label = Label::createWithTTF(content, kFont, baseSize * GameData::getInstance()->getFontScale());
    label->setTextColor(Color4B(colour.r, colour.g, colour.b, 255));
    return label;
}

Ptr<MenuItem> letteredButton(const std::string& frameName, const std::string& caption, MenuCallback callback) {
    auto button = frameButton(frameName, 0.9f, std::move(callback));
    // This multiplies with the pressed scale: a held button shows its face at 0.9 * 0.9 = 0.81 of
    // the frame's size.
    button->setScale(0.9f);
    // Bold white with a rim darker than the button, like the lettered captions' pictures.
    const bool blue = frameName.find("blue") != std::string::npos;
    auto label = text(caption, 40, Color3B::WHITE);
    label->setBold(true);
    label->enableOutline(blue ? Color4B(37, 92, 144, 255) : Color4B(128, 41, 33, 255), 3);
    // Never wider than the button's face.
    const float room = 0.8f * button->getContentSize().width;
    // Measured after the bold and outline settings. A face 300 wide leaves 240, so a label 320
    // wide is scaled by 0.75; shorter captions keep their size. Both widths are unscaled, since
    // the label shrinks along with its button.
    if (label->getContentSize().width > room) label->setScale(room / label->getContentSize().width);
    addAt(button, label, 0.5f, 0.52f);
    return button;
}

Ptr<Label> charMapLabel(const std::string& stripFile, int glyphCount, char firstChar) {
    Texture2D* strip = TextureCache::getInstance()->addImage(stripFile);
    // If the strip did not load, the glyph size becomes 0 by 0 instead of reading through a null
    // pointer.
    const Size size = strip ? strip->getContentSize() : Size(0, 0);
    // Integer division sets the glyph width: a strip 200 wide with 10 glyphs gives 20. The count
    // must not be zero, and the width should be a multiple of it.
    return Label::createWithCharMap(stripFile, static_cast<int>(size.width) / glyphCount, static_cast<int>(size.height),
                                    firstChar);
}

} // namespace PanelParts
