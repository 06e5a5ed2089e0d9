/*
 * Builds a bubble from one index and keeps its picture, kind and colour in step with it. The index
 * is split into a type and a plain colour, the view gets its picture, and animations, ice, halos
 * or a life bar are added as the kind needs. A change of index runs the same setup again after the
 * old decorations are cleared. Breaking plays the effect for the kind and leaves removal to the
 * board, except that a frozen bubble turns plain and stays.
 */
#include "gameplay/bubble/Bubble.h"

#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/scene/ProgressTimer.h"
#include "gameplay/bubble/BubbleBreakEffects.h"
#include "kit/KivAnimationManager.h"

#include <cmath>
#include <cstdio>

namespace {

// Colours count from 1 but the pictures from 0, so colour 1 shows bubble_icon_0.png.
std::string colourPicture(int normalIndex) {
    char name[40];
    std::snprintf(name, sizeof name, "bubble_icon_%i.png", normalIndex - 1);
    return name;
}

// The view's picture for a kind; kinds without a picture of their own show their colour.
std::string viewPicture(int index) {
    static const char* const paint[] = {"paint_pink_bubble.png", "paint_red_bubble.png", "paint_green_bubble.png",
                                        "paint_yellow_bubble.png", "paint_purple_bubble.png"};
    switch (index) {
    case BUBBLE_KIND_BOMB: return "bubble_bomb.png";
    case BUBBLE_KIND_THUNDER: return "thunder_bubble.png";
    case BUBBLE_KIND_MAGNET: return "magnet_bubble_0.png";
    case BUBBLE_KIND_COLOURLESS: return "bubble_top.png";
    case BUBBLE_KIND_UNIVERSAL: return "universal_bubble.png";
    case BUBBLE_KIND_TIME_ADD: return "time_add_bubble.png";
    case BUBBLE_KIND_TIME_MINUS: return "time_minus_bubble.png";
    case BUBBLE_KIND_BALLOON: return "balloon.png";
    case BUBBLE_KIND_COUNT_MINUS: return "count_minus_bubble.png";
    case BUBBLE_KIND_MACHINE: return "machine_bubble.png";
    case BUBBLE_KIND_BOX: return "box.png";
    case BUBBLE_KIND_FRUIT: return "fruit.png";
    default: break;
    }
    // Index 43 picks paint[2], the green one, while frozen 33 and split 53 both show colour 3.
    if (index >= 41 && index <= 45) return paint[index - 41];
    if (index >= 31 && index <= 35) return colourPicture(index - 30);
    if (index >= 51 && index <= 55) return colourPicture(index - 50);
    return colourPicture(index);
}

eng::Ptr<eng::Action> loopForever(const char* name, int frames) {
    return eng::RepeatForever::create(
        eng::Animate::create(KivAnimationManager::getAnimationByName(name, frames, 0.1f)));
}

// Plays the animation `times` times, back on its first picture each time, then rests.
eng::Ptr<eng::Action> burstsWithPause(const char* name, int frames, float pause) {
    eng::Ptr<eng::Animation> animation = KivAnimationManager::getAnimationByName(name, frames, 0.1f);
    // Without this the view would hold the last frame during the pause.
    animation->setRestoreOriginalFrame(true);
    return eng::RepeatForever::create(eng::Sequence::create(
        {eng::Repeat::create(eng::Animate::create(animation), 3), eng::DelayTime::create(pause)}));
}

} // namespace

// Returns null if the node cannot be initialised, so callers must be ready for that.
eng::Ptr<Bubble> Bubble::createWithMapData(int index, int row, int column) {
    eng::Ptr<Bubble> bubble(new Bubble());
    if (!bubble->initWithMapData(index, row, column)) return nullptr;
    return bubble;
}

// For bubbles outside the grid, such as falling copies; the cell 0, 0 is only a filler.
eng::Ptr<Bubble> Bubble::createWithIndex(int index) { return createWithMapData(index, 0, 0); }

bool Bubble::initWithMapData(int index, int row, int column) {
    if (!eng::Node::init()) return false;
    // All three start equal; the setup below then works out type and colour for the coded ranges.
    bubbleIndex_ = bubbleType_ = normalBubbleIndex_ = index;
    row_ = row;
    column_ = column;
    eng::Ptr<eng::Sprite> bottom = eng::Sprite::createWithSpriteFrameName("bubble_bottom.png");
    bottomSize_ = bottom->getContentSize();
    width_ = bottomSize_.width;
    // The layers run from the bottom picture at -1 through the view at 0 to the top at 2. Split
    // halos go at -2, behind them all.
    addChild(bottom, -1);
    view_ = eng::Sprite::create();
    addChild(view_, 0);
    addChild(eng::Sprite::createWithSpriteFrameName("bubble_top.png"), 2);
    setUpBubbleView();
    return true;
}

// Takes away everything an earlier kind added, so a rebuild does not stack decorations. Halos are
// children of the bubble rather than the view, which is why they are tracked and removed
// separately.
void Bubble::clearView() {
    view_->stopAllActions();
    view_->removeAllChildren();
    for (eng::Ptr<eng::Sprite>& overlay : overlays_) overlay->removeFromParent();
    overlays_.clear();
    // The life bar belongs to the machine picture: a rebuilt view starts without it.
    if (lifeBarBackground_) lifeBarBackground_->removeFromParent();
    lifeBarBackground_ = nullptr;
    lifeBar_ = nullptr;
}

// Derives type and colour from the index, which carries both for coded kinds: 33 is frozen with
// colour 3, 43 paint with colour 3, 53 split with colour 3.
void Bubble::setUpBubbleView() {
    clearView();
    const int index = bubbleIndex_;
    if (index >= 31 && index <= 35) {
        bubbleType_ = BUBBLE_KIND_FROZEN;
        normalBubbleIndex_ = index - 30;
    } else if (index >= 41 && index <= 45) {
        bubbleType_ = BUBBLE_KIND_PAINT;
        normalBubbleIndex_ = index - 40;
    } else if (index >= 51 && index <= 55) {
        bubbleType_ = BUBBLE_KIND_SPLIT;
        normalBubbleIndex_ = index - 50;
    } else if (!((index >= 11 && index <= 20) || index == BUBBLE_KIND_BOX || index == BUBBLE_KIND_FRUIT)) {
        // Plain colours end up as type 0. Kinds 11 to 20, box and fruit skip this and keep the
        // type set at creation.
        bubbleType_ = 0;
    }
    // The picture must be set before the extras, which place themselves by the view's size.
    view_->setSpriteFrame(viewPicture(index));
    startKindExtras();
}

void Bubble::startKindExtras() {
    const int index = bubbleIndex_;
    switch (index) {
    case BUBBLE_KIND_THUNDER: view_->runAction(loopForever("thunder_bubble", 8)); return;
    case BUBBLE_KIND_MAGNET: view_->runAction(loopForever("magnet_bubble", 2)); return;
    case BUBBLE_KIND_TIME_ADD: view_->runAction(burstsWithPause("time_add_bubble", 3, 5)); return;
    case BUBBLE_KIND_TIME_MINUS: view_->runAction(burstsWithPause("time_minus_bubble", 3, 5)); return;
    case BUBBLE_KIND_MACHINE: {
        // Each setup of a machine starts it at full life, matching the bar at 100 percent.
        life_ = kMachineLife;
        view_->runAction(burstsWithPause("machine_bubble", 2, 4));
        eng::Ptr<eng::Sprite> core = eng::Sprite::createWithSpriteFrameName("machine_effect_0.png");
        const eng::Size& size = view_->getContentSize();
        // Child positions count from the view's lower left corner, so half its size is the centre.
        core->setPosition(size.width / 2, size.height / 2);
        core->runAction(loopForever("machine_effect", 13));
        view_->addChild(core);
        addMachineLifeBar();
        return;
    }
    default: break;
    }
    if (index >= 31 && index <= 35) {
        eng::Ptr<eng::Sprite> ice = eng::Sprite::createWithSpriteFrameName("ice_frame.png");
        ice->setPosition(bottomSize_.width / 2, bottomSize_.height / 2);
        view_->addChild(ice);
    } else if (index >= 51 && index <= 55) {
        static const char* const names[] = {"pink_split", "red_split", "green_split", "yellow_split", "purple_split"};
        const float turnSeconds[] = {2, 7};
        // Two halos turn at different speeds, one round in 2 seconds and one in 7, so they keep
        // shifting against each other.
        for (int i = 0; i < 2; ++i) {
            char frame[48];
            std::snprintf(frame, sizeof frame, "%s_%d.png", names[index - 51], i);
            eng::Ptr<eng::Sprite> halo = eng::Sprite::createWithSpriteFrameName(frame);
            halo->runAction(eng::RepeatForever::create(eng::RotateBy::create(turnSeconds[i], 360)));
            addChild(halo, -2);
            // Recorded so that clearView can remove it when the kind changes.
            overlays_.push_back(halo);
        }
    }
}

void Bubble::addMachineLifeBar() {
    lifeBarBackground_ = eng::Sprite::createWithSpriteFrameName("machine_life_bg.png");
    lifeBarBackground_->setPosition(0, 0.3f * view_->getContentSize().height);
    addChild(lifeBarBackground_);
    lifeBar_ = eng::ProgressTimer::create(eng::Sprite::createWithSpriteFrameName("machine_life.png"));
    lifeBar_->setType(eng::ProgressTimer::Type::BAR);
    lifeBar_->setMidpoint(eng::Vec2(0, 0));
    // Only the width follows the percentage, and the midpoint at 0 keeps the left end fixed as the
    // bar shrinks.
    lifeBar_->setBarChangeRate(eng::Vec2(1, 0));
    const eng::Size& size = lifeBarBackground_->getContentSize();
    lifeBar_->setPosition(size.width / 2, size.height / 2);
    lifeBar_->setPercentage(100);
    lifeBarBackground_->addChild(lifeBar_);
}

// Sets index and colour together and rebuilds the view. The grid cell is untouched, so the board's
// map needs no update.
void Bubble::changeType(int index) {
    bubbleIndex_ = normalBubbleIndex_ = index;
    setUpBubbleView();
}

bool Bubble::isSpecialBubble() const { return isSpecialBubbleType(bubbleType_); }

bool Bubble::hasCollidedWithOtherBubbleByPosition(int x, int y) const {
    const eng::Vec2& p = getPosition();
    const int d = static_cast<int>(p.distance(eng::Vec2(static_cast<float>(x), static_cast<float>(y))));
    // Both points must be in board space. The distance is cut to a whole number first: with width
    // 60 the limit is 54, so 53.8 counts as 53 and hits, while 54.2 counts as 54 and misses.
    return 0.9f * width_ > static_cast<float>(d);
}

void Bubble::shake(float angle) {
    // 90 is how the flight says "straight up" (cos and sin of 90 radians would not).
    const eng::Vec2 offset = angle == 90.0f ? eng::Vec2(0, 20) : eng::Vec2(std::cos(angle), std::sin(angle)) * 20.0f;
    const eng::Vec2 start = getPosition();
    // The way back ends at the stored position, so rounding in the outward move cannot shift the
    // bubble off its cell.
    runAction(eng::Sequence::create({eng::MoveTo::create(0.05f, start + offset), eng::MoveTo::create(0.03f, start)}));
}

void Bubble::bubbleBreak() {
    switch (bubbleType_) {
    case BUBBLE_KIND_FROZEN:
        BubbleBreakEffects::frozen(*this);
        // The effect above runs while the bubble is still frozen. Taking the plain colour as index
        // then makes the setup drop the ice and set type 0.
        bubbleIndex_ = normalBubbleIndex_;
        setUpBubbleView();
        return;
    case BUBBLE_KIND_UNIVERSAL: BubbleBreakEffects::universal(*this); return;
    case BUBBLE_KIND_BOMB: BubbleBreakEffects::bomb(*this); return;
    default: BubbleBreakEffects::scored(*this); return;
    }
}

void Bubble::updateMachineBubblesLifeBar() {
    // Whole-number division: life 2 of 3 shows 66 percent. Bubbles without a bar are left alone.
    if (lifeBar_) lifeBar_->setPercentage(static_cast<float>((life_ * 100) / kMachineLife));
}
