#pragma once
// Frame animation: `Animation` is the data (frames, seconds per frame, loops, whether the sprite
// gets its earlier frame back at the end); `Animate` is the timed action that plays it on a
// Sprite. A missing frame plays as the magenta placeholder.

#include "engine/action/Action.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

class Animation : public Ref {
public:
    static Ptr<Animation> create();
    // Loops below 1 count as 1.
    static Ptr<Animation> createWithSpriteFrames(const std::vector<Ptr<SpriteFrame>>& frames,
                                                 float delayPerUnit = 0, unsigned loops = 1);
    bool init() { return true; }

    // Null adds the placeholder.
    void addSpriteFrame(SpriteFrame* frame);
    // A frame showing the whole picture (through the TextureCache).
    void addSpriteFrameWithFile(const std::string& file);
    const std::vector<Ptr<SpriteFrame>>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops ? loops : 1; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    // One loop.
    float getDuration() const { return delay_ * float(frames_.size()); }

    Ptr<Animation> clone() const;

private:
    std::vector<Ptr<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginalFrame_ = false;
};

class Animate : public ActionInterval {
public:
    // Lasts every loop of the animation.
    static Ptr<Animate> create(Ptr<Animation> animation);
    bool init(Ptr<Animation> animation);
    Animation* getAnimation() const { return animation_.get(); }

    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // Index into the animation's frames shown last (−1 before the first).
    int getCurrentFrameIndex() const { return currentFrame_; }

private:
    Ptr<Animation> animation_;
    Ptr<SpriteFrame> originalFrame_;
    int currentFrame_ = -1;
};

} // namespace eng
