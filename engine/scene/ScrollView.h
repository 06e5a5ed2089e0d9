#pragma once
// ScrollView: a window (its content size) onto a larger inner container. Dragging moves the
// container along the scroll direction; a flick keeps it gliding; with bounce on it may be
// pulled past its ends and springs back, otherwise it stops at them. Children added to the view
// go into the container, and the container is drawn clipped to the view's rectangle.
//
// Positions: the container's lower-left corner relative to the view's; it ranges from
// (view − inner) to (0, 0). Vertical percentages count from the top (0 %: the top of the
// content shows) to the bottom (100 %); horizontal ones from the left.

#include "engine/event/EventListenerTouch.h"
#include "engine/scene/Node.h"

#include <deque>

namespace eng {

class ScrollView : public Node {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    static Ptr<ScrollView> create();
    bool init() override;

    // The view's size; the container is kept at least as large.
    void setContentSize(const Size& size) override;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    // Shows the top-left of the new content.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_.get(); }
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void setBounceEnabled(bool enabled) { bounceEnabled_ = enabled; }
    bool isBounceEnabled() const { return bounceEnabled_; }
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);

    // Moves over `seconds` (at once when 0); `attenuated` slows down towards the end.
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
    void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    // Dragged, gliding or scrolling by itself.
    bool isScrolling() const { return motion_ != Motion::IDLE; }
    void stopAutoScroll();

    // Into the inner container.
    void addChild(Ptr<Node> child) override;
    void addChild(Ptr<Node> child, int localZOrder) override;
    void addChild(Ptr<Node> child, int localZOrder, int tag) override;
    void addChild(Ptr<Node> child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    ScrollView() = default;

protected:
    enum class Motion { IDLE, DRAGGING, GLIDING, AUTO };

    // The finger left with this velocity (points per second, node space).
    virtual void onDragEnded(const Vec2& velocity);
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    // The lowest container position (the highest is (0, 0)).
    Vec2 minPosition() const;
    Vec2 clampToBounds(const Vec2& position) const;
    bool isOutOfBounds(const Vec2& position) const { return clampToBounds(position) != position; }
    // Removes the movement across the scroll direction.
    Vec2 alongDirection(const Vec2& delta) const;

    Motion motion_ = Motion::IDLE;

private:
    void endDrag();
    void updateGlide(float dt);
    void drawScrollBar(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);

    Ptr<Node> inner_;
    Ptr<EventListenerTouchOneByOne> touchListener_;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = false;
    bool scrollBarEnabled_ = true;
    bool clippingEnabled_ = true;
    bool touchEnabled_ = true;

    double clock_ = 0;             // seconds of our own updates, for flick speeds
    std::deque<std::pair<double, Vec2>> samples_; // recent container positions while dragging
    Vec2 glideVelocity_;
    Vec2 autoFrom_, autoTo_;
    float autoElapsed_ = 0, autoDuration_ = 0;
    bool autoAttenuated_ = false;
    double lastMotionClock_ = -1;  // when the container last moved (scroll bar fading)
};

} // namespace eng
