#pragma once
// Girl: the shooter. A skeletal character that turns toward the finger, throws, cheers on big
// combos and celebrates or sulks at the end; her aiming arrow rotates with the finger. All her
// animations play on track 0 of the skeleton; mirroring is the skeleton's x scale.

#include "engine/scene/Node.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"

class Girl : public eng::Node {
public:
    // Below this (degrees from vertical) the body stays straight.
    static constexpr float kStraightAngle = 15;
    static constexpr float kMaxAngle = 85;
    static constexpr float kCheerSeconds = 0.6f;
    static constexpr int kCheerCombo = 4;

    static eng::Ptr<Girl> create() { return eng::createWith<Girl>(); }
    bool init() override;

    // Where she holds the bubble, in her own coordinates.
    eng::Vec2 getHandsPosition() const;
    // Idle, arrow hidden.
    void reset();
    // Turns the arrow toward `target` (screen point) and her body by the clamped angle.
    void setFireAngle(const eng::Vec2& target);
    void shootBubble();
    void comboHandler(int comboCount);
    void cheerEndCallback();
    bool getIsCheering() const { return cheering_; }
    void playFailAnimation();
    void playSuccessAnimation();
    void showArrow();
    void hideArrow();

    // The last clamped aim angle, degrees; positive is to the right.
    float getAimAngle() const { return lastAngle_; }
    eng::Skeleton* getSkeleton() const { return skeleton_.get(); }
    eng::Sprite* getArrow() const { return arrow_.get(); }

private:
    void setLoop(const char* animation);
    void setMirrored(bool mirrored);

    eng::Ptr<eng::Skeleton> skeleton_;
    eng::Ptr<eng::Sprite> arrow_;
    float lastAngle_ = 0;
    bool cheering_ = false;
};
