/*
 * Builds lists of sprite frames and plays them on a sprite. Animate maps its progress to a frame
 * index across all loops and touches the sprite only when that index changes. startWithTarget
 * remembers the frame shown beforehand, and stop puts it back if the animation asks for that. A
 * target that is not a Sprite is tolerated, but no frame is shown on it.
 */
#include "engine/action/Animation.h"

#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

Ptr<Animation> Animation::create() { return createWith<Animation>(); }

Ptr<Animation> Animation::createWithSpriteFrames(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit,
                                                 unsigned loops) {
    Ptr<Animation> animation = create();
    for (const Ptr<SpriteFrame>& frame : frames) animation->addSpriteFrame(frame.get());
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

// A null frame becomes the placeholder, so it still takes its turn in the timing and update finds
// no null in the list.
void Animation::addSpriteFrame(SpriteFrame* frame) { frames_.push_back(frame ? frame : SpriteFrame::placeholder()); }

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Ptr<SpriteFrame> frame = SpriteFrame::createWithTexture(TextureCache::getInstance()->addImage(file));
    addSpriteFrame(frame.get());
}

// The copy has its own list but shares the SpriteFrame objects.
Ptr<Animation> Animation::clone() const {
    Ptr<Animation> copy = createWithSpriteFrames(frames_, delay_, loops_);
    copy->setRestoreOriginalFrame(restoreOriginalFrame_);
    return copy;
}

Ptr<Animate> Animate::create(Ptr<Animation> animation) { return createWith<Animate>(std::move(animation)); }

bool Animate::init(Ptr<Animation> animation) {
    if (!animation) return false;
    animation_ = std::move(animation);
    // The duration covers all loops, so t goes from 0 to 1 once for the whole playback. It is read
    // here once; changing the animation's delay or loops later does not alter it.
    return initWithDuration(animation_->getDuration() * float(animation_->getLoops()));
}

Ptr<Action> Animate::clone() const { return create(animation_->clone()); }

Ptr<Action> Animate::reverse() const {
    std::vector<Ptr<SpriteFrame>> frames(animation_->getFrames().rbegin(), animation_->getFrames().rend());
    Ptr<Animation> reversed = Animation::createWithSpriteFrames(frames, animation_->getDelayPerUnit(), animation_->getLoops());
    reversed->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    originalFrame_ = sprite ? sprite->getSpriteFrame() : nullptr;
    // Matches no real index, so the first update after each start sets a frame.
    currentFrame_ = -1;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // Done before the base stop, while target_ still refers to the sprite.
    if (sprite && animation_->getRestoreOriginalFrame() && originalFrame_) sprite->setSpriteFrame(originalFrame_.get());
    originalFrame_ = nullptr;
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    long units = long(frames.size()) * long(animation_->getLoops());
    // A hair of tolerance so a frame boundary reached by summed float steps counts as reached.
    long unit = std::min(units - 1, long(std::floor(double(t) * double(units) + 1e-4)));
    // With 4 frames and 2 loops there are 8 units: t = 0.625 is unit 5, frame 1. At t = 1 the unit
    // is capped at 7, so playback ends on frame 3 instead of wrapping to 0. A negative unit, from
    // t below 0 or a loop count of 0, gives frame 0.
    int index = int(std::max(0L, unit) % long(frames.size()));
    if (index == currentFrame_) return;
    currentFrame_ = index;
    sprite->setSpriteFrame(frames[size_t(index)].get());
}

} // namespace eng
