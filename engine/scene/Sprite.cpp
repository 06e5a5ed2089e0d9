/*
 * Shows one sprite frame as a node and draws it, optionally mirrored. The create functions run
 * init() first and then set the picture, and file names, frame names and textures all end in
 * setSpriteFrame(SpriteFrame*), which keeps frame and content size in step. draw() reads that
 * frame and the content size to fill one texture draw for the renderer.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace eng {

Ptr<Sprite> Sprite::create() { return createWith<Sprite>(); }

Ptr<Sprite> Sprite::create(const std::string& file) {
    Ptr<Sprite> sprite(new Sprite());
    if (!sprite->initWithFile(file)) return {};
    return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Ptr<Sprite> sprite(new Sprite());
    if (!sprite->initWithSpriteFrameName(frameName)) return {};
    return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Ptr<Sprite> sprite(new Sprite());
    if (!sprite->initWithSpriteFrame(frame)) return {};
    return sprite;
}

Ptr<Sprite> Sprite::createWithTexture(Texture2D* texture) {
    Ptr<Sprite> sprite = create();
    if (sprite) sprite->setTexture(texture);
    return sprite;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    if (!init()) return false;
    setTexture(file);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    if (!init()) return false;
    setSpriteFrame(frameName);
    return true;
}

// Null is replaced here because setSpriteFrame(nullptr) would leave the sprite empty instead.
bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!init()) return false;
    setSpriteFrame(frame ? frame : SpriteFrame::placeholder());
    return true;
}

// Null clears the sprite: the content size becomes zero and draw() returns early.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame ? frame->getOriginalSize() : Size::ZERO);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameOrPlaceholder(frameName));
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        setSpriteFrame(SpriteFrame::placeholder());
        return;
    }
    // Keeps the current frame if it already covers the whole texture. The size check matters
    // because an atlas frame can share the texture yet show only part of it.
    if (frame_ && frame_->getTexture() == texture && frame_->getRect().size == texture->getContentSize()) return;
    // The new frame is held by a temporary that lives until the end of this statement, by which
    // time frame_ has its own reference.
    setSpriteFrame(SpriteFrame::createWithTexture(texture).get());
}

void Sprite::setTexture(const std::string& file) { setTexture(TextureCache::getInstance()->addImage(file)); }

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld, float displayedOpacity) {
    if (!frame_ || displayedOpacity <= 0) return;
    Renderer::TextureDraw draw;
    draw.texture = frame_->getTexture();
    draw.source = frame_->getTextureRegion();
    draw.sourceRotated = frame_->isRotated();
    draw.local = frame_->getLocalRect();
    // Adding 0.5 rounds to the nearest step: an opacity of 0.5 becomes 128, not 127.
    draw.opacity = uint8_t(displayedOpacity * 255 + 0.5f);
    draw.color = getDisplayedColor();
    draw.blend = blend_;
    if (!flippedX_ && !flippedY_) {
        renderer.drawTexture(draw, nodeToWorld);
        return;
    }
    // Flipping mirrors within the content box, so the sprite stays where it was.
    const Size& size = getContentSize();
    // A mirrored axis is negated and then shifted by the box size: with width 100, a local x of 30
    // becomes 70. An axis that is not flipped keeps scale 1 and offset 0.
    AffineTransform flip{flippedX_ ? -1.f : 1.f, 0, 0, flippedY_ ? -1.f : 1.f,
                         flippedX_ ? size.width : 0.f, flippedY_ ? size.height : 0.f};
    renderer.drawTexture(draw, nodeToWorld.concat(flip));
}

} // namespace eng
