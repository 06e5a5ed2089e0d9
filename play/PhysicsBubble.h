#pragma once
// PhysicsBubble: a bubble that has left the board (or was sprayed at the end of a won level)
// and falls with a physics body into the buckets at the bottom of the play screen. Falling
// bubbles collide with the buckets and the walls, never with one another.

#include "gameplay/bubble/Bubble.h"

class PhysicsBubble : public Bubble {
public:
    static constexpr int kCategoryBitmask = 16;
    static constexpr int kCollisionBitmask = 1;
    static constexpr int kContactTestBitmask = 1;
    static constexpr float kMass = 100;
    static constexpr float kVelocityLimit = 1400;
    static constexpr int kMatchingBucketScore = 100;
    static constexpr int kOtherBucketScore = 50;
    static constexpr int kForcedBreakScore = 50;

    // A falling bubble of that kind with its body and a small random push; null if it cannot be built.
    static eng::Ptr<PhysicsBubble> createWithIndex(int bubbleIndex);
    bool init(int bubbleIndex) { return initWithIndex(bubbleIndex); }
    bool initWithIndex(int bubbleIndex);

    // Up and a little sideways (the spray).
    void shootUp();
    // Thrown up again off a bucket rim.
    void bubbleBounce();
    // Landed in the bucket rewarding colour `bucketTag`: leaves the world, scores, leaves its parent.
    void dropIntoBucket(int bucketTag);
    // Breaks where it is for 50 points, whatever it is; the caller removes it.
    void forceBreak();
    // True once it has landed: it never scores twice.
    bool hasLanded() const { return landed_; }

private:
    void setRandomVelocity(float spreadX, float baseY, float spreadY);
    void showBreakAt(int score);

    bool landed_ = false;
};
