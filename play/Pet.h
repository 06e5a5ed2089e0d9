#pragma once
// Pet: the companion taken into the level. It stands beside the shooter, hands her the next
// bubble (its hands are the pass point), supplies a special bubble every few shots when its
// kind has that skill, and shows the experience a fruit gives it.

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class Pet : public eng::Node {
public:
    static constexpr int kNoSupply = -1;
    // Tag of the picture's running animation, so a new one replaces it.
    static constexpr int kAnimationTag = 41;

    static eng::Ptr<Pet> create(int petIndex);
    bool init(int petIndex) { return initWithPetIndex(petIndex); }
    bool initWithPetIndex(int petIndex);

    int getPetIndex() const { return petIndex_; }
    // Where the next bubble waits, in the pet's own coordinates.
    eng::Vec2 getHandsPosition() const;
    // A special bubble is due: the shot count is a multiple of the supply interval (0 included).
    bool canSupplySpecialBubble() const;
    int getSpecialBubbleIndex() const { return specialBubbleIndex_; }
    int getSupplyInterval() const { return supplyInterval_; }
    eng::Sprite* getPicture() const { return picture_.get(); }

    void playPassBallAnimation();
    // The "100" that rises over the pet when a fruit lands; the experience is credited elsewhere.
    void showPetAddExpEffect();

private:
    void playIdleLoop();

    int petIndex_ = 0;
    int supplyInterval_ = kNoSupply;
    int specialBubbleIndex_ = kNoSupply;
    eng::Ptr<eng::Sprite> picture_;
    eng::Size frameSize_;
};
