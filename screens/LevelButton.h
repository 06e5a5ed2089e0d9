#pragma once
// LevelButton: one level on the map — a bubble button with the level number behind its glass,
// locked (grey, with a padlock) beyond the player's progress, and the level's stars beneath.

#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

#include <functional>

class LevelButton : public eng::Node {
public:
    static constexpr int kUnlockFrames = 6;
    static constexpr float kUnlockFrameSeconds = 0.1f;

    static eng::Ptr<LevelButton> create(int level);
    bool initWithLevel(int level);
    using Node::init;
    bool init(int level) { return initWithLevel(level); }

    virtual int getLevel() const { return level_; }
    virtual bool getIsUnlocked() const { return isUnlocked_; }
    virtual void setIsUnlocked(bool unlocked) { isUnlocked_ = unlocked; }

    // Opens the level's briefing.
    void onChooseLevel(eng::Ref* sender);
    // The unlock animation; the button can be tapped once it has played, and then `ready` runs
    // (at once when there is nothing to unlock).
    void unlock(std::function<void()> ready = {});

    eng::MenuItem* getButton() const { return button_; }

private:
    void addButton();
    void addNumber();
    void addStars();

    int level_ = 0;
    bool isUnlocked_ = false;
    eng::MenuItem* button_ = nullptr;
};
