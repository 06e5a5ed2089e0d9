#pragma once
// GuideLayer: the tutorial overlay GuideManager puts over the running scene. It darkens the
// screen, points a tapping hand at one place, lets the girl say the step's text and defines
// the touch-available rectangle: touches that begin inside it reach the game beneath, all
// others are blocked. A touch that began and ended inside finishes the step: the overlay moves
// on to its next step, or marks the guide completed, removes itself and tells the manager.
//   GuideLayer.cpp       building, touches, step kinds, completion, board cell positions
//   GuideLayerSteps.cpp  one show operation per step (process states 0-24)
// Coordinates: the overlay sits at the scene's origin, so its points are screen points.

#include "engine/event/EventListenerTouch.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "gameplay/bubble/Bubble.h"
#include "gameplay/board/BubbleMapPanel.h"
#include "guide/GuideType.h"

#include <initializer_list>
#include <string>
#include <vector>

class GuideLayer : public eng::Layer {
public:
    static constexpr const char* kAtlasPlist = "common/guide.plist";
    static constexpr const char* kAtlasImage = "common/guide.png";
    static constexpr uint8_t kDimAlpha = 150;
    static constexpr float kStencilAlphaThreshold = 0.5f;
    static constexpr int kBackdropZ = -1;
    static constexpr float kDialogueFontSize = 30;
    // The shooting guide's rectangle before the resource scale.
    static constexpr float kShootRectWidth = 250, kShootRectHeight = 160;
    // The glowing pad drawn on that rectangle: the pad is the rectangle's size, its glow adds
    // kShootAreaGlow on every side.
    static constexpr const char* kShootAreaFrame = "guide_touch_area.png";
    static constexpr float kShootAreaGlow = 20;

    // Adds the guide atlas; the overlay shows nothing until showGameGuide.
    static eng::Ptr<GuideLayer> create();
    bool init() override;
    ~GuideLayer() override;

    void onEnter() override;
    void onExit() override;

    // Remembers `type` and shows its first step. Example bubbles stand on `board`'s cells
    // where it draws them now (a tall board is scrolled); without one, on a resting board of
    // at most six rows.
    void showGameGuide(GUIDE_TYPE type, const BubbleMapPanel* board = nullptr);

    // --- steps (GuideLayerSteps.cpp), by process state ------------------------------------
    void showChooseLevelGuideStep1(); // 0
    void showChooseLevelGuideStep2(); // 1
    void showGameShootGuide();        // 2
    void showChangeBubbleGuide();     // 3
    void showUseDoubleGuide();        // 4
    void showUseAimGuide();           // 5
    void showUseBombGuide();          // 6
    void showCheckPetGuide();         // 7
    void showPetTips();               // 8
    // The same step around the pets button standing with its centre at `buttonCentre`.
    void showPetTips(const eng::Vec2& buttonCentre);
    void showPetSkill();              // 9
    void showChoosePetGuideStep1();   // 10
    void showChoosePetGuideStep2();   // 11
    void showPetFruitGuide();         // 12
    void showBalloonBubbleGuide();    // 13
    void showThunderBubbleGuide();    // 14
    void showRainbowBubbleGuide();    // 15
    void showStoneBubbleGuide();      // 16
    void showMachineBubbleGuide();    // 17
    void showFrozenBubbleGuide();     // 18
    void showPaintBubbleGuide();      // 19
    void showSplitBubbleGuide();      // 20
    void showCountBubbleGuide();      // 21
    void showTimeBubbleGuide();       // 22
    void showTimeModeGuide();         // 23
    void showStressModeGuide();       // 24

    // Shows the girl saying `text`; hideDialogueInfo hides her.
    void showDialogueInfo(const std::string& text);
    void hideDialogueInfo();

    // Screen centre of the resting play board's cell (row, column) when no more than six rows
    // are in it; rows are offset right unless they are the shifted parity (even rows when
    // `evenRowsShifted`).
    eng::Vec2 getPosByRowAndCol(int row, int column, bool evenRowsShifted) const;
    // Screen centre of the level's cell (row, column) on the board the step is shown over.
    eng::Vec2 exampleCellCentre(int row, int column) const;

    // What a completed touch inside the rectangle does in the current step.
    void handleTouchAvailableRect();

    // --- what the overlay shows (for its callers and tests) -------------------------------
    GUIDE_TYPE getGuideType() const { return guideType_; }
    int getProcessState() const { return processState_; }
    const eng::Rect& getTouchAvailableRect() const { return touchAvailableRect_; }
    eng::Sprite* getHand() const { return hand_.get(); }
    eng::Sprite* getGirl() const { return girl_.get(); }
    // The shooting step's pad; null on other steps.
    eng::Sprite* getShootArea() const { return shootArea_; }
    eng::Label* getDialogueLabel() const { return dialogueLabel_.get(); }
    eng::ClippingNode* getClippingNode() const { return clippingNode_.get(); }
    const std::vector<eng::Ptr<Bubble>>& getExampleBubbles() const { return exampleBubbles_; }

    // Touch phases, called by the overlay's own listener.
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

private:
    struct ExampleBubble {
        int kind, row, column;
    };

    void buildHand();
    void buildGirl();
    void buildClippingNode();

    // A hole over `frame` at `at`; the hand at `handAt`; the text unless `textKey` is null.
    void showPointerStep(int state, const char* frame, const eng::Vec2& at, const eng::Vec2& handAt,
                         const char* textKey, bool lowerGirl);
    void showPointerStep(int state, const char* frame, const eng::Vec2& at, const char* textKey, bool lowerGirl) {
        showPointerStep(state, frame, at, at, textKey, lowerGirl);
    }
    // The whole screen dark and touchable, example bubbles on board cells.
    void showBoardStep(int state, const char* textKey, std::initializer_list<ExampleBubble> bubbles);
    // The dark layer behind the step (z-order -1); a shape drawn on it goes at the same z.
    void addDimLayer();
    void addExampleBubbles(std::initializer_list<ExampleBubble> bubbles);
    void moveGirlDown();
    void placeHand(const eng::Vec2& at);
    void showText(const char* textKey);
    eng::Size screenSize() const;

    bool isInsideTouchAvailableRect(const eng::Vec2& point) const;
    bool beganInside(int touchId) const;
    void forgetTouch(int touchId);
    // Saves the flags, removes the overlay and tells the manager.
    void finishGuide(bool saveFlags);

    eng::Rect touchAvailableRect_;
    eng::Ptr<eng::Sprite> hand_;
    eng::Ptr<eng::Sprite> girl_;
    eng::Ptr<eng::Sprite> dialogue_;
    eng::Sprite* shootArea_ = nullptr;
    eng::Ptr<eng::Label> dialogueLabel_;
    eng::Ptr<eng::ClippingNode> clippingNode_;
    eng::Ptr<eng::EventListenerTouchOneByOne> touchListener_;
    std::vector<eng::Ptr<Bubble>> exampleBubbles_;
    // The board under the step being built; cleared once it is built, so none is kept.
    const BubbleMapPanel* board_ = nullptr;
    // Touches that began inside the rectangle and have not ended: only they pass through.
    std::vector<int> passingTouches_;
    GUIDE_TYPE guideType_ = GUIDE_CHOOSE_LEVEL;
    int processState_ = -1;
    bool finished_ = false;
};
