#pragma once
// MovingBubble: a bubble of the launcher queue. It flies a shot along the trail at a fixed
// speed, or hops the next bubble into the launcher, and reports the end of either motion to
// the callback it was given (with itself as the sender).

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <vector>

class MovingBubble : public eng::Node {
public:
    using Callback = std::function<void(eng::Ref* sender)>;
    using Track = std::vector<eng::Vec2>;
    // The last angle before any non-vertical final leg has been seen.
    static constexpr float kVerticalMarker = 90.0f;

    static eng::Ptr<MovingBubble> create(int bubbleIndex);
    bool init(int bubbleIndex);

    // Changes the kind and picks the icon that shows it.
    void resetBubbleIndex(int bubbleIndex);
    int getBubbleIndex() const { return bubbleIndex_; }
    // Radians in [0, π) of the last non-vertical final leg, or kVerticalMarker.
    float getLastAngle() const { return lastAngle_; }
    eng::Sprite* getIcon() const { return icon_.get(); }

    // Flies from track[0] through every point at `speed` points/s; fewer than 2 points do nothing.
    void moveStraightByTrackList(const Track& track, float speed, Callback callback);
    // Hops from track[0] to each next point (0.3 s each, after 0.15 s); fewer than 2 points do nothing.
    void jumpFollowTrackList(const Track& track, float height, Callback callback);
    void moveEndCallback();
    void jumpEndCallback();

private:
    void updateIcon();

    int bubbleIndex_ = 0;
    float lastAngle_ = kVerticalMarker;
    Callback moveEnded_;
    Callback jumpEnded_;
    eng::Ptr<eng::Sprite> icon_;
};
