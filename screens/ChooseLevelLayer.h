#pragma once
// ChooseLevelLayer: the level map — 70 level buttons on a winding path of stepping stones in
// one tall vertical scroll view over the sea, with waves, islands, drifting clouds and six
// star boxes. On stage it scrolls to
// the current level (touches blocked meanwhile), plays a newly opened level's unlock animation
// once and may open the current level's briefing by itself.

#include "engine/event/Event.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "screens/LevelButton.h"

#include <vector>

class ChooseLevelLayer : public eng::Layer {
public:
    static constexpr float kScrollSeconds = 1.0f;
    static constexpr float kScrollSettleSeconds = 0.5f;
    static constexpr float kDirectBriefingDelay = 0.8f;
    static constexpr int kBlockerPriority = -130;
    static constexpr const char* kMusic = "sound/music_menu.mp3";

    static eng::Ptr<ChooseLevelLayer> create();
    bool init() override;
    ~ChooseLevelLayer() override;
    void onEnter() override;
    void onExit() override;

    void handleScrollEnded(float dt);
    // A star box was tapped; its tag is the box.
    void onStarAwardBox(eng::Ref* sender);
    // One drift of a cloud ended.
    void resetCloud(eng::Node* cloud);
    void onReturn(eng::Ref* sender);
    // Opens the current level's briefing.
    void showLevelComfirmPanel(float dt);
    void onKeyHandler(eng::EventKeyboard::KeyCode keyCode, eng::Event* event);

    eng::ScrollView* getScrollView() const { return scrollView_; }
    LevelButton* getLevelButton(int level) const;
    // The map's button of star box `box` (0-5).
    eng::MenuItem* getStarBoxButton(int box) const;
    eng::MenuItem* getReturnButton() const { return returnButton_; }
    bool isBlockingTouches() const { return touchBlocker_ != nullptr; }

private:
    void addLevel(int level);
    void addStarBox(int box);
    void addDecorations(int level);
    void addReturnButton();
    void addBubbleEffect();
    void listenToBackKey();
    void removeTouchBlocker();

    eng::ScrollView* scrollView_ = nullptr;
    std::vector<eng::Ptr<LevelButton>> levelButtons_;
    std::vector<eng::MenuItem*> starBoxButtons_;
    eng::MenuItem* returnButton_ = nullptr;
    eng::Ptr<eng::EventListenerTouchOneByOne> touchBlocker_;
    // The newest level's unlock animation is playing; the level tip waits for its end.
    bool unlockPlaying_ = false;
    bool tipAfterUnlock_ = false;
};
