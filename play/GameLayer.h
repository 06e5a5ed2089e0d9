#pragma once
// GameLayer: the one layer of the play scene. It builds the play screen, turns touches into
// shots, runs the level's state machine on a 0.03 s tick, keeps the launcher queue filled,
// decides when the level is won or lost, opens the rescue offers, sprays the bonus bubbles,
// records the result and drops falling bubbles into the buckets. Behaviour by concern:
//   GameLayerScreen.cpp    building the screen, stage entry and exit, the counter
//   GameLayerStates.cpp    the tick, state changes, end tests, offers, pause, result
//   GameLayerLauncher.cpp  the launcher queue, exchange and the lightning prop
//   GameLayerAiming.cpp    touches, the trail, the guide line, the shot and its arrival
//   GameLayerSpray.cpp     the end-of-level spray
//   GameLayerPhysics.cpp   buckets, walls, falling bubbles and their contacts
//   PlayPanels.cpp         the panels and tutorial steps the layer opens
// Coordinates: the layer sits at the scene's origin, so its points are screen points.

#include "engine/event/EventListenerTouch.h"
#include "engine/physics/PhysicsContact.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "gameplay/board/BubbleMapPanel.h"
#include "gameplay/level/LevelDataHandler.h"
#include "play/GameState.h"
#include "play/Girl.h"
#include "play/MovingBubble.h"
#include "play/Pet.h"
#include "play/PhysicsBubble.h"

#include <vector>

class GameLayer : public eng::Layer, public LevelDataHandler {
public:
    static constexpr float kTickInterval = 0.03f;
    static constexpr float kShotSpeed = 2000;
    static constexpr float kPassHopHeight = 60;
    static constexpr int kTrailSteps = 300;
    static constexpr int kTrailStepY = 5;
    static constexpr int kBucketWidth = 170;
    static constexpr int kBucketHeight = 30;
    static constexpr int kBucketZOrder = 3;
    static constexpr int kFallingZOrder = 10;
    static constexpr int kSprayScore = 150;
    static constexpr float kSettleSeconds = 1.0f;
    static constexpr float kForcedEndSeconds = 6.0f;

    static eng::Ptr<GameLayer> create();
    bool init() override;
    ~GameLayer() override;

    void onEnter() override;
    void onExit() override;

    // --- screen (GameLayerScreen.cpp) -----------------------------------------------------
    void addGameBg();
    void addBottomPart();
    void addPropLayer();
    void addGameTopLayer();
    void addStressModeTerminalLine();
    void initGame();
    void dataChangeHandler() override;

    // --- state machine (GameLayerStates.cpp) ----------------------------------------------
    void gameLoop(float dt);
    void setGameState(GAME_STATE state);
    void onGuideCompleted();
    bool isGameSuccessed() const;
    bool isGameFailed() const;
    void handleGameFail();
    void onBuyTimeWhenTimeUp(eng::Ref* sender);
    void onQuitGameWhenTimeUp(eng::Ref* sender);
    void onEarnBubbleWhenUseUpBubble(eng::Ref* sender);
    void onQuitGameWhenUseUpBubble(eng::Ref* sender);
    void showGameOverResult();
    void onPause(eng::Ref* sender);
    void resumeGame(eng::Ref* sender);
    void gotComboCallback(eng::Ref* sender);

    // --- launcher queue (GameLayerLauncher.cpp) -------------------------------------------
    void initBubbleLauncher();
    void passBubbleIfNeeded();
    void passBubbleEndCallback(eng::Ref* sender);
    void onExchangeBubble(eng::Ref* sender);
    void onClickLightningProp(eng::Ref* sender);

    // --- aiming and the shot (GameLayerAiming.cpp) ----------------------------------------
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    // A touch taken over by something in front (a tip closing): the aim is dropped, no shot.
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    // The shot path toward (x, y): the launcher point, each wall bounce, the board hit if found.
    void calculateBubbleTrail(int x, int y);
    void showGuideLine();
    void cleanGuideLine();
    void shootBubble();
    void bubbleMoveEndedCallback(eng::Ref* sender);

    // --- spray (GameLayerSpray.cpp) -------------------------------------------------------
    void sprayBubble();
    void sprayARandomBubble();
    void finishedSprayBubbleCallback();

    // --- physics (GameLayerPhysics.cpp) ---------------------------------------------------
    void buildBuckets();
    void setGamePhysicsBody();
    void addPhysicsBubbleCallback(eng::Ref* sender);
    void addPhysicsBubble(PhysicsBubble* bubble);
    // Always lets the contact proceed.
    bool onContactBegin(eng::PhysicsContact& contact);
    void playBucketEffect(eng::Node* bucket);

    // --- what the play screen shows (for its callers and tests) ---------------------------
    GAME_STATE getGameState() const { return state_; }
    float getStateTimer() const { return stateTimer_; }
    BubbleMapPanel* getBoard() const { return board_.get(); }
    Girl* getGirl() const { return girl_.get(); }
    Pet* getPet() const { return pet_.get(); }
    const std::vector<eng::Ptr<MovingBubble>>& getLauncherQueue() const { return launcherQueue_; }
    const std::vector<eng::Vec2>& getTrail() const { return trail_; }
    const std::vector<eng::Ptr<eng::Sprite>>& getGuideDots() const { return guideDots_; }
    const std::vector<eng::Ptr<PhysicsBubble>>& getFallingBubbles() const { return fallingBubbles_; }
    const std::vector<eng::Ptr<eng::Node>>& getBuckets() const { return buckets_; }
    const eng::Vec2& getLauncherPoint() const { return launcherPoint_; }
    const eng::Vec2& getPassPoint() const { return passPoint_; }
    int getAimFloor() const { return aimFloor_; }
    bool getIsReadyToShoot() const { return readyToShoot_; }
    bool getNeedPass() const { return needPass_; }
    eng::Label* getCounterLabel() const { return counterLabel_.get(); }
    eng::Sprite* getTerminalLine() const { return terminalLine_.get(); }
    eng::MenuItem* getExchangeButton() const { return exchangeButton_.get(); }
    float getPhysicsBoxHeight() const { return physicsBoxHeight_; }
    bool isLoopScheduled() const;

private:
    void scheduleLoop();
    void unscheduleLoop();
    // Puts a new bubble of `index` at `point` as the queue's last entry.
    MovingBubble* appendBubble(int index, const eng::Vec2& point);
    void clearLauncherQueue();
    // Aims at `point` (trail and guide line with the aiming prop, the arrow otherwise).
    void aimAt(const eng::Vec2& point);
    void addCloud(const char* frame, const eng::Vec2& at, float step, float seconds);
    void resetCloudPosition(eng::Node* cloud);
    void resetTerminalLineEffectPos(eng::Node* sparkle);

    eng::Vec2 launcherPoint_;
    eng::Vec2 passPoint_;
    int aimFloor_ = 0;
    std::vector<eng::Ptr<MovingBubble>> launcherQueue_;
    std::vector<eng::Vec2> trail_;
    std::vector<eng::Ptr<eng::Sprite>> guideDots_;
    bool readyToShoot_ = false;
    bool needPass_ = false;

    eng::Ptr<Girl> girl_;
    eng::Ptr<Pet> pet_;
    eng::Ptr<BubbleMapPanel> board_;
    GAME_STATE state_ = GAME_STATE_PREPARE;
    float stateTimer_ = 0;
    eng::Ptr<eng::Sprite> noticeBoard_;
    eng::Ptr<eng::Label> counterLabel_;
    std::vector<eng::Ptr<PhysicsBubble>> fallingBubbles_;
    eng::Ptr<eng::Sprite> terminalLine_;
    float physicsBoxHeight_ = 0;
    std::vector<eng::Ptr<eng::Node>> buckets_;
    eng::Ptr<eng::MenuItem> exchangeButton_;
    eng::Ptr<eng::EventListenerTouchOneByOne> touchListener_;
    int contactListenerId_ = 0;
};
