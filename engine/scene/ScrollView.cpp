/*
 * Scrolls a container node inside a clipped window, driven by one state, motion_. A touch sets
 * DRAGGING and records container positions; lifting the finger turns those samples into a
 * velocity, which onDragEnded answers with a glide, a spring back or rest. update() then advances
 * the glide or timed scroll and also the clock that flick speeds and the bar's fading are measured
 * by, so the node must stay scheduled. Drags, glides and timed scrolls all move the container
 * through setInnerContainerPosition, which notes the time for the scroll bar.
 */
#include "engine/scene/ScrollView.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr double kFlickWindow = 0.1;   // seconds of movement that make a flick's speed
constexpr float kMinGlideSpeed = 60;   // points per second
constexpr float kGlideFriction = 3;    // per second: a glide keeps e^-3 of its speed after 1 s
constexpr float kBounceBackSeconds = 0.3f;
constexpr float kOverpullResistance = 0.5f; // share of the finger's movement past an end
constexpr double kBarFadeSeconds = 0.6;
constexpr float kBarWidth = 6, kBarMargin = 4;

// Fast at first, slow at the end: halfway through the time, 1 − 0.5³ = 0.875 of the way is done.
float easeOutCubic(float t) { return 1 - (1 - t) * (1 - t) * (1 - t); }

} // namespace

Ptr<ScrollView> ScrollView::create() { return createWith<ScrollView>(); }

bool ScrollView::init() {
    if (!Node::init()) return false;
    // The container must exist before setContentSize below, which sizes and places it.
    inner_ = Node::create();
    Node::addChild(inner_, 0); // not our addChild, which forwards into the container
    setContentSize(Director::getInstance()->getVisibleSize());

    touchListener_ = EventListenerTouchOneByOne::forwardingTo(this, true);
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    return true;
}

void ScrollView::setSwallowTouches(bool swallow) { touchListener_->setSwallowTouches(swallow); }

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

// --- geometry -----------------------------------------------------------------------------

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // Allows a size to be set before init() has made the container.
    if (!inner_) return;
    const Size& inner = inner_->getContentSize();
    // The container grows with the view but doesn't shrink with it: a 300×800 container in a
    // 400×600 view becomes 400×800. The limits change with either size, hence the clamp that
    // follows.
    inner_->setContentSize(Size(std::max(inner.width, size.width), std::max(inner.height, size.height)));
    inner_->setPosition(clampToBounds(inner_->getPosition()));
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    inner_->setContentSize(Size(std::max(size.width, view.width), std::max(size.height, view.height)));
    // The new size must be set first, since minPosition() reads it. With a view 400 high and
    // content 1000 high, y becomes −600, which brings the two top edges together.
    inner_->setPosition(Vec2(0, minPosition().y));
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    // Not clamped, because pulling past an end and overshooting need positions outside the limits;
    // callers that want to stay inside clamp first.
    inner_->setPosition(position);
    lastMotionClock_ = clock_;
}

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

Vec2 ScrollView::minPosition() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    // Capping at 0 keeps the lower limit from exceeding the upper one, as std::clamp requires,
    // even if the container is smaller than the view.
    return {std::min(0.f, view.width - inner.width), std::min(0.f, view.height - inner.height)};
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    Vec2 low = minPosition();
    return {std::clamp(position.x, low.x, 0.f), std::clamp(position.y, low.y, 0.f)};
}

Vec2 ScrollView::alongDirection(const Vec2& delta) const {
    switch (direction_) {
    case Direction::VERTICAL: return {0, delta.y};
    case Direction::HORIZONTAL: return {delta.x, 0};
    case Direction::BOTH: return delta;
    case Direction::NONE: break;
    }
    return Vec2::ZERO;
}

// --- scrolling by itself -----------------------------------------------------------------

float ScrollView::getScrolledPercentVertical() const {
    float low = minPosition().y;
    // With low = −600, y = −150 gives 75 %. Content that fits has low = 0 and reports 0 instead of
    // dividing by zero. While pulled past an end the result leaves 0..100: y = 30 gives 105.
    return low < 0 ? 100 * (1 - inner_->getPositionY() / low) : 0;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float low = minPosition().x;
    return low < 0 ? 100 * inner_->getPositionX() / low : 0;
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    float p = std::clamp(percent, 0.f, 100.f);
    // Inverse of getScrolledPercentVertical: 25 % with a minimum of −600 gives y = −450. The x
    // position is kept.
    startAutoScroll(Vec2(inner_->getPositionX(), minPosition().y * (1 - p / 100)), seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    float p = std::clamp(percent, 0.f, 100.f);
    startAutoScroll(Vec2(minPosition().x * p / 100, inner_->getPositionY()), seconds, attenuated);
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    // Besides jumping at once, this keeps a zero duration out of the division in update(). Leaving
    // DRAGGING, here or below, also makes the rest of a current touch have no effect.
    if (seconds <= 0) {
        motion_ = Motion::IDLE;
        setInnerContainerPosition(target);
        return;
    }
    motion_ = Motion::AUTO;
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoElapsed_ = 0;
    autoDuration_ = seconds;
    autoAttenuated_ = attenuated;
}

void ScrollView::stopAutoScroll() {
    // A drag is left alone; it ends with its touch.
    if (motion_ == Motion::AUTO || motion_ == Motion::GLIDING) motion_ = Motion::IDLE;
}

void ScrollView::update(float dt) {
    clock_ += dt;
    if (motion_ == Motion::AUTO) {
        autoElapsed_ += dt;
        // Capped so that a long frame can't run past the target.
        float t = std::min(1.f, autoElapsed_ / autoDuration_);
        float eased = autoAttenuated_ ? easeOutCubic(t) : t;
        // The last frame lands exactly on the target.
        setInnerContainerPosition(t >= 1 ? autoTo_ : autoFrom_ + (autoTo_ - autoFrom_) * eased);
        if (t >= 1) motion_ = Motion::IDLE;
    } else if (motion_ == Motion::GLIDING) {
        updateGlide(dt);
    }
}

void ScrollView::updateGlide(float dt) {
    Vec2 next = inner_->getPosition() + glideVelocity_ * dt;
    // Exponential decay makes the loss of speed independent of the frame rate. A glide at 600
    // points per second reaches the stopping speed of 60 after ln(10) / 3, about 0.77 s.
    glideVelocity_ *= std::exp(-kGlideFriction * dt);
    if (isOutOfBounds(next)) {
        if (bounceEnabled_) {
            // Past the end: overshoot this frame, then spring back.
            setInnerContainerPosition(next);
            // Must follow the move above, because the spring starts from the container's current
            // position. It also replaces GLIDING with AUTO.
            startAutoScroll(clampToBounds(next), kBounceBackSeconds, true);
        } else {
            setInnerContainerPosition(clampToBounds(next));
            motion_ = Motion::IDLE;
        }
        return;
    }
    setInnerContainerPosition(next);
    if (glideVelocity_.length() < kMinGlideSpeed) motion_ = Motion::IDLE;
}

// --- touches ------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while the first one drags.
    if (!touchEnabled_ || direction_ == Direction::NONE || motion_ == Motion::DRAGGING) return false;
    // A hidden ancestor hides this view too, so the whole parent chain is checked.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!Rect(Vec2::ZERO, getContentSize()).containsPoint(local)) return false;
    // A finger on a gliding or springing view holds it where it is.
    motion_ = Motion::DRAGGING;
    samples_.clear();
    // The starting position counts as a sample, so a single later move can already give a speed.
    samples_.emplace_back(clock_, inner_->getPosition());
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (motion_ != Motion::DRAGGING) return;
    // Both points are converted before subtracting, so the content keeps up with the finger in a
    // scaled view: at scale 2, 20 points on screen move it by 10.
    Vec2 delta = alongDirection(convertToNodeSpace(touch->getLocation()) -
                                convertToNodeSpace(touch->getPreviousLocation()));
    Vec2 position = inner_->getPosition() + delta;
    // With bounce, the whole step is halved if it would end outside: from y = −4 a pull of 10
    // would reach 6, so the container goes to −4 + 5 = 1.
    if (!bounceEnabled_) {
        position = clampToBounds(position);
    } else if (isOutOfBounds(position)) {
        // Pulled past an end, the content follows the finger only part of the way.
        position = inner_->getPosition() + delta * kOverpullResistance;
    }
    setInnerContainerPosition(position);
    // Stores the position really taken, after clamping or resistance. Samples older than the flick
    // window are dropped, but two are kept so that sparse moves still span some time.
    samples_.emplace_back(clock_, position);
    while (samples_.size() > 2 && clock_ - samples_.front().first > kFlickWindow) samples_.pop_front();
}

void ScrollView::onTouchEnded(Touch*, Event*) { endDrag(); }

// A cancelled touch ends like a lifted one and may also start a glide or spring back.
void ScrollView::onTouchCancelled(Touch*, Event*) { endDrag(); }

void ScrollView::endDrag() {
    if (motion_ != Motion::DRAGGING) return;
    // Reset before onDragEnded, which may set a new state; otherwise the view would stay in
    // DRAGGING and refuse further touches.
    motion_ = Motion::IDLE;
    Vec2 velocity;
    if (!samples_.empty()) {
        // A finger that rested before lifting makes no flick.
        auto [lastTime, lastPosition] = samples_.back();
        auto [firstTime, firstPosition] = samples_.front();
        double span = lastTime - firstTime;
        // Moves within one frame share a clock value, so the span can be 0 and must not be divided
        // by. Samples at 1.00 s with y = −300 and at 1.08 s with y = −260 give 40 / 0.08 = 500
        // points per second.
        if (span > 0 && clock_ - lastTime <= kFlickWindow)
            velocity = (lastPosition - firstPosition) / static_cast<float>(span);
    }
    samples_.clear();
    onDragEnded(velocity);
}

void ScrollView::onDragEnded(const Vec2& velocity) {
    Vec2 position = inner_->getPosition();
    // Being past an end takes precedence over speed: the view springs back even after a fast
    // flick. Slower releases inside the limits leave it idle.
    if (isOutOfBounds(position)) {
        startAutoScroll(clampToBounds(position), kBounceBackSeconds, true);
    } else if (velocity.length() >= kMinGlideSpeed) {
        glideVelocity_ = velocity;
        motion_ = Motion::GLIDING;
    }
}

// --- children go into the container ------------------------------------------------------

void ScrollView::addChild(Ptr<Node> child) { inner_->addChild(std::move(child)); }
void ScrollView::addChild(Ptr<Node> child, int localZOrder) { inner_->addChild(std::move(child), localZOrder); }
void ScrollView::addChild(Ptr<Node> child, int localZOrder, int tag) {
    inner_->addChild(std::move(child), localZOrder, tag);
}
void ScrollView::addChild(Ptr<Node> child, int localZOrder, const std::string& name) {
    inner_->addChild(std::move(child), localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Anything not in the container, including the container itself, is handled by the base class.
    if (child && child->getParent() == inner_.get()) inner_->removeChild(child, cleanup);
    else Node::removeChild(child, cleanup);
}

// Empties the container but keeps it attached, as the other methods rely on inner_.
void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }

// --- drawing ------------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!isVisible()) return;
    AffineTransform toWorld = parentToWorld.concat(getNodeToParentTransform());
    if (clippingEnabled_) renderer.pushClipRect(toWorld.applyToRect(Rect(Vec2::ZERO, getContentSize())));
    // Takes the parent's transform, not toWorld, which already includes this node's own.
    Node::visit(renderer, parentToWorld, parentOpacity);
    if (clippingEnabled_) renderer.popClipRect();
    // Drawn after the children and outside the clip, so it lies on top of the content.
    if (scrollBarEnabled_) drawScrollBar(renderer, toWorld, parentOpacity * getOpacity() / 255.0f);
}

void ScrollView::drawScrollBar(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) {
    // A negative time means the container has not moved yet, so no bar shows.
    if (lastMotionClock_ < 0 || clock_ - lastMotionClock_ > kBarFadeSeconds) return;
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    if (inner.height <= view.height || (direction_ != Direction::VERTICAL && direction_ != Direction::BOTH)) return;
    float fade = 1 - static_cast<float>((clock_ - lastMotionClock_) / kBarFadeSeconds);
    float length = std::max(20.f, view.height * view.height / inner.height);
    float travel = view.height - length - 2 * kBarMargin;
    // For a view 400 high and content 1000 high, the bar is 160 long and travels 232; at 50 % its
    // top is at 400 − 4 − 116 = 280, so it sits centred.
    float top = view.height - kBarMargin - travel * getScrolledPercentVertical() / 100;
    Rect bar(view.width - kBarMargin - kBarWidth, top - length, kBarWidth, length);
    auto alpha = static_cast<uint8_t>(std::clamp(140 * fade * opacity, 0.f, 255.f));
    renderer.fillRect(nodeToWorld, bar, Color4B(40, 40, 40, alpha));
}

} // namespace eng
