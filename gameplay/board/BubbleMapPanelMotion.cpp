/*
 * Moves the whole board vertically: the opening rise, the correction after a shot, the combo
 * bounce and the steady sinking of level type 3. Animated moves raise a flag, isRejustingPosition_
 * or isBouncingUp_, and their end callbacks refresh the colour samples before lowering it. The
 * bounce and the line tests measure from rowCount_, so updateRowCount has to run first when
 * bubbles have gone.
 */
#include "gameplay/board/BubbleMapPanel.h"

#include "engine/action/Actions.h"
#include "gameplay/level/LevelData.h"

#include <algorithm>

void BubbleMapPanel::moveToTop() {
    stopAllActions();
    isRejustingPosition_ = true;
    const float screenHeight = getScreenHeight();
    const float x = getPositionX();
    setPositionY(0.3f * screenHeight);
    const float target = static_cast<float>(calculateMaxPositionY());
    // The rise runs at 500 points a second but takes at most 4 s: on a 1000-point screen with
    // target 1300 it lasts (1300 - 300) / 500 = 2 s.
    const float d = std::min((target - 0.3f * screenHeight) / 500.0f, 4.0f);
    runAction(eng::Sequence::create({eng::MoveTo::create(d, eng::Vec2(x, target + 10)),
                                     eng::MoveTo::create(0.1f, eng::Vec2(x, target)),
                                     eng::CallFunc::create([this] { rejustMapPositionYEndCallback(); })}));
    if (rowCount_ < 1) return;
    // The rows pop in one after the other from the top while the board rises.
    const float step = d / static_cast<float>(rowCount_ + 7);
    // Row i waits i steps and grows for one, so the last row is done before the rise ends: with d
    // = 2 and 13 rows a step is 0.1 s and row 12 finishes at 1.3 s.
    for (int i = 0; i < rowCount_; ++i)
        for (const eng::Ptr<Bubble>& b : getBubblesOnTheSameRow(i)) {
            b->setScale(0);
            b->runAction(eng::Sequence::create(
                {eng::DelayTime::create(step * static_cast<float>(i)), eng::ScaleTo::create(step, 1.0f)}));
        }
}

void BubbleMapPanel::rejustMapPositionYEndCallback() {
    updateVisibleBubblesSamplesList();
    isRejustingPosition_ = false;
}

void BubbleMapPanel::rejustMapPositionAfterShootABubble() {
    const float x = getPositionX(), y = getPositionY();
    const float minY = static_cast<float>(calculateMinPositionY());
    const float maxY = static_cast<float>(calculateMaxPositionY());
    if (y >= minY && y <= maxY) {
        updateVisibleBubblesSamplesList();
        return;
    }
    // Goes to the nearer limit, first 10 points past it into the allowed range: from y 550 with
    // minY 600 the board moves to 610, then settles at 600.
    const float target = y < minY ? minY : maxY;
    const float overshoot = y < minY ? 10.0f : -10.0f;
    isRejustingPosition_ = true;
    runAction(eng::Sequence::create({eng::MoveTo::create(0.5f, eng::Vec2(x, target + overshoot)),
                                     eng::MoveTo::create(0.1f, eng::Vec2(x, target)),
                                     eng::CallFunc::create([this] { rejustMapPositionYEndCallback(); })}));
}

void BubbleMapPanel::bounceUpWhenGotCombo(int comboCount) {
    if (comboCount < 1) {
        updateVisibleBubblesSamplesList();
        return;
    }
    const float line = kBounceUpLine * getScreenHeight();
    const float bottom = getBottomLineY();
    if (bottom >= line) return;
    isBouncingUp_ = true;
    // A third of a row for the first combo and a sixth more for each further one, at most two
    // rows: with 60-point rows combo 1 gives 20, combo 4 gives 50, and combo 11 reaches the cap of
    // 120.
    float m = static_cast<float>(comboCount - 1) * static_cast<float>(gridHeight_) / 6.0f +
              static_cast<float>(gridHeight_ / 3);
    m = std::min(m, 2.0f * static_cast<float>(gridHeight_));
    // The bounce stops at the line: with the line at 700 and the bottom at 690, a 20-point bounce
    // is cut to 10.
    const float dy = bottom + m > line ? line - bottom : m;
    runAction(eng::Sequence::create({eng::MoveBy::create(0.3f, eng::Vec2(0, dy)),
                                     eng::CallFunc::create([this] { bounceUpEndedCallback(); })}));
}

void BubbleMapPanel::bounceUpEndedCallback() {
    updateVisibleBubblesSamplesList();
    isBouncingUp_ = false;
}

void BubbleMapPanel::pressDown(float seconds) {
    const LevelData* level = LevelData::getInstance();
    if (isBouncingUp_ || level->getLevelType() != 3) return;
    const float screenHeight = getScreenHeight();
    // A fraction of the screen height per second, three times slower once the bottom is under the
    // bounce-up line: at sinking speed 1 on a 1000-point screen, 30 points a second drop to 10.
    const float speed = (isLowestBubbleBelowBounceUpLine() ? 0.01f : 0.03f) * static_cast<float>(level->getSinkingSpeed());
    setPositionY(getPositionY() - screenHeight * speed * seconds);
}

float BubbleMapPanel::getBottomLineY() const {
    // Five rows of 60 give -330, the middle of the band from -300 to -360.
    const int y = -(rowCount_ * gridHeight_ + gridHeight_ / 2);
    return convertToWorldSpace(eng::Vec2(0, static_cast<float>(y))).y;
}

bool BubbleMapPanel::isLowestBubbleBelowTerminalLine() const {
    return getBottomLineY() < kTerminalLine * getScreenHeight();
}

bool BubbleMapPanel::isLowestBubbleBelowBounceUpLine() const {
    return getBottomLineY() < kBounceUpLine * getScreenHeight();
}

// Negative once the bottom is past the terminal line; the cast cuts toward zero, so less than a
// point past it still reads 0.
int BubbleMapPanel::bottomRowDistanceFromEndLine() const {
    return static_cast<int>(getBottomLineY() - kTerminalLine * getScreenHeight());
}
