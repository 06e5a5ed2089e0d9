/*
 * Shows one tutorial step over the game and decides which touches may reach the game beneath. init
 * builds the hand, the girl with her dialogue and the dimmed backdrop, all hidden. showGameGuide
 * then picks a step, which sets processState_ and touchAvailableRect_. The touch handlers let
 * through touches that began inside that rectangle, and one that also ends inside it completes the
 * step. Completion either shows a second step or marks the guide, saves it, removes the layer and
 * tells GuideManager.
 */
#include "guide/GuideLayer.h"

#include "engine/action/Actions.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/platform/Director.h"
#include "gameplay/board/BubbleMapPanel.h"
#include "guide/GuideManager.h"
#include "kit/KivAnimationManager.h"
#include "kit/KivTextManager.h"
#include "kit/KivTextureManager.h"
#include "progress/GameData.h"

#include <algorithm>

namespace {

// The hand is drawn above the girl, so her dialogue cannot hide what it points at.
constexpr int kGirlZ = 1;
constexpr int kHandZ = 2;
constexpr float kHandFrameSeconds = 0.1f;
constexpr unsigned kHandTapsPerRound = 2;
constexpr float kHandPauseSeconds = 1.0f;
// The play board's width in cells; the iPad layout adds a free column on each side.
constexpr int kBoardColumns = 10;
constexpr int kIpadExtraColumns = 2;

// This range and the cases of markBoardGuideCompleted belong together: a new board step needs
// both, or it closes without being marked.
constexpr int kFirstBoardStep = 12;
constexpr int kLastBoardStep = 24;

// What finishing a special-bubble or mode guide (states 12-24) marks as completed.
void markBoardGuideCompleted(GuideManager& manager, int state) {
    switch (state) {
    case 12: manager.setIsFruitBubbleGuideCompleted(true); break;
    case 13: manager.setIsBalloonBubbleGuideCompleted(true); break;
    case 14: manager.setIsThunderBubbleGuideCompleted(true); break;
    case 15: manager.setIsRainbowBubbleGuideCompleted(true); break;
    case 16: manager.setIsStoneBubbleGuideCompleted(true); break;
    case 17: manager.setIsMachineBubbleGuideCompleted(true); break;
    case 18: manager.setIsFrozenBubbleGuideCompleted(true); break;
    case 19: manager.setIsPaintBubbleGuideCompleted(true); break;
    case 20: manager.setIsSplitBubbleGuideCompleted(true); break;
    case 21: manager.setIsReduceBubbleGuideCompleted(true); break;
    case 22: manager.setIsTimeBubbleGuideCompleted(true); break;
    case 23: manager.setIsTimeModeGuideCompleted(true); break;
    case 24: manager.setIsStressModeGuideCompleted(true); break;
    default: break;
    }
}
} // namespace

eng::Ptr<GuideLayer> GuideLayer::create() { return eng::createWith<GuideLayer>(); }

bool GuideLayer::init() {
    if (!eng::Layer::init()) return false;
    // The atlas goes in before the build steps, which ask for their sprites by frame name. The
    // destructor takes it out again.
    KivTextureManager::getInstance()->addTextureByPlistFile(kAtlasPlist, kAtlasImage);
    buildClippingNode();
    buildGirl();
    buildHand();
    return true;
}

GuideLayer::~GuideLayer() { KivTextureManager::getInstance()->removeTextureByPlistFile(kAtlasPlist, kAtlasImage); }

eng::Size GuideLayer::screenSize() const { return eng::Director::getInstance()->getVisibleSize(); }

void GuideLayer::buildHand() {
    hand_ = eng::Sprite::createWithSpriteFrameName("guide_hand_0.png");
    hand_->setAnchorPoint(eng::Vec2(0.1f, 1.0f)); // the fingertip
    hand_->setVisible(false);
    eng::Ptr<eng::Animation> tap = KivAnimationManager::getAnimationByName("guide_hand", 2, kHandFrameSeconds);
    tap->setLoops(kHandTapsPerRound);
    // Each round is two taps and then a one-second rest, repeated until the layer goes.
    hand_->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::Animate::create(tap), eng::DelayTime::create(kHandPauseSeconds)})));
    addChild(hand_, kHandZ);
}

void GuideLayer::buildGirl() {
    const eng::Size s = screenSize();
    girl_ = eng::Sprite::createWithSpriteFrameName("guide_girl.png");
    girl_->setPosition(0.3f * s.width, 0.7f * s.height);
    girl_->setVisible(false);
    addChild(girl_, kGirlZ);

    dialogue_ = eng::Sprite::createWithSpriteFrameName("guide_dialogue.png");
    dialogue_->setAnchorPoint(eng::Vec2(0, 0.1f));
    dialogue_->setPosition(girl_->getContentSize().width * 0.5f, 0);
    // As a child of the girl, the dialogue moves and hides with her, so the rest of the code
    // handles girl_ alone. Its position is relative to her sprite, not to the screen.
    girl_->addChild(dialogue_);

    const eng::Size bubble = dialogue_->getContentSize();
    dialogueLabel_ = eng::Label::createWithSystemFont("", "Arial",
                                                     kDialogueFontSize * GameData::getInstance()->getFontScale());
    dialogueLabel_->setTextColor(eng::Color4B(0, 0, 0, 255));
    dialogueLabel_->setDimensions(0.8f * bubble.width, 0);
    dialogueLabel_->setAlignment(eng::TextHAlignment::CENTER, eng::TextVAlignment::CENTER);
    dialogueLabel_->setPosition(0.5f * bubble.width, 0.5f * bubble.height);
    dialogue_->addChild(dialogueLabel_);
}

void GuideLayer::buildClippingNode() {
    clippingNode_ = eng::ClippingNode::create();
    // Inverted clipping draws the dim colour everywhere except where the stencil is, which makes
    // the stencil a hole.
    clippingNode_->setInverted(true);
    // The hole takes the control's own outline: round around the level bubbles.
    clippingNode_->setAlphaThreshold(kStencilAlphaThreshold);
    clippingNode_->addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimAlpha)));
    clippingNode_->setVisible(false); // until a step cuts its hole
    addChild(clippingNode_, kBackdropZ);
}

void GuideLayer::onEnter() {
    eng::Layer::onEnter();
    touchListener_ = eng::EventListenerTouchOneByOne::forwardingTo(this, false);
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void GuideLayer::onExit() {
    if (touchListener_) eng::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_.get());
    // With the listener gone, the ends of these touches will not arrive. An id left behind would
    // make a later touch with the same id count as begun inside.
    passingTouches_.clear();
    eng::Layer::onExit();
}

// Starts the guide of the given type. The board may be null; example bubbles are then placed from
// the screen size alone.
void GuideLayer::showGameGuide(GUIDE_TYPE type, const BubbleMapPanel* board) {
    guideType_ = type;
    board_ = board;
    switch (type) {
    case GUIDE_CHOOSE_LEVEL: showChooseLevelGuideStep1(); break;
    case GUIDE_SHOOT: showGameShootGuide(); break;
    case GUIDE_CHANGE_BUBBLE: showChangeBubbleGuide(); break;
    case GUIDE_USE_DOUBLE: showUseDoubleGuide(); break;
    case GUIDE_USE_AIM: showUseAimGuide(); break;
    case GUIDE_USE_BOMB: showUseBombGuide(); break;
    case GUIDE_CHECK_PET: showCheckPetGuide(); break;
    case GUIDE_OPEN_PET_HOUSE: showPetTips(); break;
    case GUIDE_CHECK_PET_SKILL: showPetSkill(); break;
    case GUIDE_CHOOSE_PET: showChoosePetGuideStep1(); break;
    case GUIDE_FRUIT_BUBBLE: showPetFruitGuide(); break;
    case GUIDE_BALLOON_BUBBLE: showBalloonBubbleGuide(); break;
    case GUIDE_THUNDER_BUBBLE: showThunderBubbleGuide(); break;
    case GUIDE_RAINBOW_BUBBLE: showRainbowBubbleGuide(); break;
    case GUIDE_STONE_BUBBLE: showStoneBubbleGuide(); break;
    case GUIDE_MACHINE_BUBBLE: showMachineBubbleGuide(); break;
    case GUIDE_FROZEN_BUBBLE: showFrozenBubbleGuide(); break;
    case GUIDE_PAINT_BUBBLE: showPaintBubbleGuide(); break;
    case GUIDE_SPLIT_BUBBLE: showSplitBubbleGuide(); break;
    case GUIDE_COUNT_BUBBLE: showCountBubbleGuide(); break;
    case GUIDE_TIME_BUBBLE: showTimeBubbleGuide(); break;
    case GUIDE_TIME_MODE: showTimeModeGuide(); break;
    case GUIDE_STRESS_MODE: showStressModeGuide(); break;
    }
    // The board is borrowed for this call only, so no pointer is left that could outlive it. A
    // second step, shown later from a touch, therefore cannot use board_.
    board_ = nullptr;
}

// --- dialogue and placement ----------------------------------------------------------------

void GuideLayer::showDialogueInfo(const std::string& text) {
    girl_->setVisible(true);
    dialogueLabel_->setString(text);
}

void GuideLayer::hideDialogueInfo() { girl_->setVisible(false); }

// A null key leaves the girl as she is: hidden on a first step, or still showing the text of the
// step before.
void GuideLayer::showText(const char* textKey) {
    if (textKey) showDialogueInfo(KivTextManager::getStringByName(textKey));
}

// Lowers her from 0.7 to half of the screen height and leaves her x as it was.
void GuideLayer::moveGirlDown() { girl_->setPositionY(0.5f * screenSize().height); }

// The anchor set in buildHand makes this the point the fingertip touches, not the middle of the
// picture.
void GuideLayer::placeHand(const eng::Vec2& at) {
    hand_->setPosition(at);
    hand_->setVisible(true);
}

// Dims the whole screen without a hole. It is separate from clippingNode_, which board steps never
// show.
void GuideLayer::addDimLayer() { addChild(eng::LayerColor::create(eng::Color4B(0, 0, 0, kDimAlpha)), kBackdropZ); }

// --- step kinds ----------------------------------------------------------------------------

void GuideLayer::showPointerStep(int state, const char* frame, const eng::Vec2& at, const eng::Vec2& handAt,
                                 const char* textKey, bool lowerGirl) {
    // The state decides what handleTouchAvailableRect does once the control has been tapped.
    processState_ = state;
    // A copy of the real control's picture serves as the hole and as the touch area. It must
    // therefore use the frame and the screen position of the control beneath, or the hole would
    // show one place and the touches would open another.
    eng::Ptr<eng::Sprite> control = eng::Sprite::createWithSpriteFrameName(frame);
    control->setPosition(at);
    // This is the upright box around the sprite, so with a round control the corners outside the
    // visible hole let touches through too.
    touchAvailableRect_ = control->getBoundingBox();
    clippingNode_->setStencil(control);
    clippingNode_->setVisible(true);
    placeHand(handAt);
    showText(textKey);
    if (lowerGirl) moveGirlDown();
}

void GuideLayer::showBoardStep(int state, const char* textKey, std::initializer_list<ExampleBubble> bubbles) {
    processState_ = state;
    const eng::Size s = screenSize();
    // The whole screen counts as inside, so a tap anywhere finishes a board step.
    touchAvailableRect_ = eng::Rect(0, 0, s.width, s.height);
    placeHand(eng::Vec2(0.5f * s.width, 0.3f * s.height));
    showText(textKey);
    moveGirlDown();
    addDimLayer();
    addExampleBubbles(bubbles);
}

void GuideLayer::addExampleBubbles(std::initializer_list<ExampleBubble> bubbles) {
    for (const ExampleBubble& example : bubbles) {
        eng::Ptr<Bubble> bubble = Bubble::createWithIndex(example.kind);
        bubble->setPosition(exampleCellCentre(example.row, example.column));
        addChild(bubble);
        exampleBubbles_.push_back(bubble);
    }
}

eng::Vec2 GuideLayer::exampleCellCentre(int row, int column) const {
    // With no board to ask, the position is worked out from the layout the play screen uses.
    if (!board_) return getPosByRowAndCol(row, column, true);
    // The iPad board keeps a free column on its left.
    const int boardColumn = column + (eng::Device::isIpad() ? 1 : 0);
    // The board answers in its own coordinates, and these are turned into world coordinates for
    // placing the bubble on this layer.
    return board_->convertToWorldSpace(board_->getCellCentre(row, boardColumn));
}

// Works out a cell's centre without a board: bubble width gives the column step, and the flag
// picks which rows sit half a cell further left.
eng::Vec2 GuideLayer::getPosByRowAndCol(int row, int column, bool evenRowsShifted) const {
    const bool ipad = eng::Device::isIpad();
    const int w = static_cast<int>(eng::Sprite::createWithSpriteFrameName("bubble_bottom.png")->getContentSize().width);
    // Rows of touching circles lie closer than their width, by the sine of 60 degrees: a width of
    // 64 gives a row height of 55 after the cut to int.
    const int h = static_cast<int>(static_cast<float>(w) * 0.866f);
    const int c = column + (ipad ? 1 : 0);
    const bool even = row % 2 == 0;
    const bool shifted = evenRowsShifted ? even : !even;
    // With a width of 64, column 0 lies at 32 in a row that counts as shifted and at 64 in the
    // others.
    int x = shifted ? c * w + w / 2 : (c + 1) * w;
    // The play screen centres its board, which is wider than the screen on the iPad layout.
    const eng::Size s = screenSize();
    const int boardColumns = kBoardColumns + (ipad ? kIpadExtraColumns : 0);
    // Centres the board: 10 columns of 64 on a screen 720 wide start at 40. With 12 columns the
    // board is 768 wide and the offset becomes -24, so it sticks out on both sides.
    x += static_cast<int>((s.width - static_cast<float>(w * boardColumns)) / 2);
    const float top = s.height * (ipad ? BubbleMapPanel::kIpadVisibleHeightFactor : BubbleMapPanel::kVisibleHeightFactor);
    // Rows go down from the top edge, with row 0 half a row below it: at a height of 55 the first
    // centres lie 27 and 82 below the top.
    const int y = static_cast<int>(top - static_cast<float>(row * h + h / 2));
    return eng::Vec2(static_cast<float>(x), static_cast<float>(y));
}

// --- touches -------------------------------------------------------------------------------

bool GuideLayer::isInsideTouchAvailableRect(const eng::Vec2& point) const {
    // An empty rectangle (no step yet) lets nothing through, not even its corner point.
    if (touchAvailableRect_.size.width <= 0 || touchAvailableRect_.size.height <= 0) return false;
    return touchAvailableRect_.containsPoint(point);
}

// Tells whether this finger went down inside the allowed area, wherever it is now.
bool GuideLayer::beganInside(int touchId) const {
    return std::find(passingTouches_.begin(), passingTouches_.end(), touchId) != passingTouches_.end();
}

void GuideLayer::forgetTouch(int touchId) {
    passingTouches_.erase(std::remove(passingTouches_.begin(), passingTouches_.end(), touchId), passingTouches_.end());
}

// The dispatcher reads the swallow switch right after each handler, so setting it per touch
// lets a finger that began inside reach the game while another one is blocked.
bool GuideLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    const bool inside = isInsideTouchAvailableRect(touch->getLocation());
    // An id is stored once, and it stays until the touch ends, is cancelled or the layer leaves
    // the scene.
    if (inside && !beganInside(touch->getId())) passingTouches_.push_back(touch->getId());
    touchListener_->setSwallowTouches(!inside);
    // Claims touches outside the area as well, so that their later events come here and can be
    // blocked too.
    return true;
}

void GuideLayer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    // The place where the touch began counts, not where it is now: a finger that slides out of the
    // area still reaches the game, and one that slides in does not.
    touchListener_->setSwallowTouches(!beganInside(touch->getId()));
}

void GuideLayer::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // Has to be read before forgetTouch, after which the answer would be false for any touch.
    const bool passing = beganInside(touch->getId());
    forgetTouch(touch->getId());
    touchListener_->setSwallowTouches(!passing);
    // Only a touch the game saw begin may finish the step: otherwise the step would move on
    // while the control beneath (a level button, the start button) never got pressed.
    if (passing && isInsideTouchAvailableRect(touch->getLocation())) handleTouchAvailableRect();
}

void GuideLayer::onTouchCancelled(eng::Touch* touch, eng::Event*) {
    // Reads the list before the id is dropped, as in onTouchEnded, but a cancelled touch never
    // completes a step.
    touchListener_->setSwallowTouches(!beganInside(touch->getId()));
    forgetTouch(touch->getId());
}

// --- completion ----------------------------------------------------------------------------

void GuideLayer::handleTouchAvailableRect() {
    // Another finger may lift after the guide has ended; without this check the guide would be
    // completed a second time.
    if (finished_) return;
    GuideManager* manager = GuideManager::getInstance();
    switch (processState_) {
    // States 0 and 10 are the first halves of two-step guides. They only move on, and the
    // completed flag is set after the second half, in states 1 and 11.
    case 0: showChooseLevelGuideStep2(); return;
    case 10: showChoosePetGuideStep2(); return;
    case 1: manager->setIsChooseLevelGuideCompleted(true); finishGuide(true); return;
    case 6: manager->setIsGameBaseGuideCompleted(true); finishGuide(true); return;
    case 9: manager->setIsCheckPetGuideCompleted(true); finishGuide(true); return;
    case 11: manager->setIsUsePetGuideCompleted(true); finishGuide(true); return;
    default: break;
    }
    if (processState_ >= kFirstBoardStep && processState_ <= kLastBoardStep) {
        markBoardGuideCompleted(*manager, processState_);
        // The touch that read the board must not also shoot.
        if (touchListener_) touchListener_->setSwallowTouches(true);
        finishGuide(true);
        return;
    }
    // The remaining states close the guide without marking or saving anything here.
    finishGuide(false);
}

void GuideLayer::finishGuide(bool saveFlags) {
    finished_ = true;
    if (saveFlags) GuideManager::getInstance()->saveGuideData();
    // Leaving the parent may drop the last reference to this layer. The extra one keeps it alive
    // until this function returns, so callers must not use members after finishGuide.
    eng::Ptr<GuideLayer> keepAlive(this);
    removeFromParent();
    // Comes last, when the flags are saved and the layer is off the scene, so the manager can go
    // on from a finished state.
    GuideManager::getInstance()->guideCompleted();
}
