/*
 * Builds the picture of each tutorial step on the overlay: darkness, touch rectangle, hand, text
 * and example bubbles. Apart from the shooting and exchange steps, which assemble theirs by hand,
 * each step goes through one of two builders: showPointerStep for a hole over one control,
 * showBoardStep for a fully dark screen with bubbles on board cells. Each step also sets the
 * process state, by which the overlay tells what a finished touch leads to, so a step's number
 * must stay in line with the touch handling.
 */
#include "guide/GuideLayer.h"

#include "engine/platform/Device.h"
#include "engine/platform/Director.h"
#include "gameplay/bubble/BubbleKind.h"
#include "progress/GameData.h"

// Positions are the overlay's own fractions of the screen; they assume the controls the steps
// point at sit there on their screens.

namespace {
eng::Size screen() { return eng::Director::getInstance()->getVisibleSize(); }
// Turns screen fractions into a point: on a 750 x 1334 screen at(0.5f, 0.3f) is (375, 400.2).
eng::Vec2 at(float fx, float fy) { return eng::Vec2(fx * screen().width, fy * screen().height); }
constexpr bool kLowerGirl = true;
constexpr bool kKeepGirl = false;
constexpr float kShootGirlHeight = 0.55f;
// Over a briefing the girl stands above its panel, where she hides no level number, goal or pet.
constexpr float kAboveBriefingGirlHeight = 0.88f;
// Example bubbles name the level's own cells (row, column), the ones its board holds them in.
// Coloured specials: the kind plus the colour index.
constexpr int kFrozen = BUBBLE_KIND_FROZEN, kPaint = BUBBLE_KIND_PAINT, kSplit = BUBBLE_KIND_SPLIT;
} // namespace

void GuideLayer::showChooseLevelGuideStep1() {
    const eng::Size s = screen();
    // Only the fraction scales with the screen; the 100 added to the height is fixed. At 750 x
    // 1334 the hole is centred on (100, 200) and the hand stands at (105, 233.4).
    const eng::Vec2 levelOne(s.width * 100 / 750, s.height * 100 / 1334 + 100);
    showPointerStep(0, "btn_bubble.png", levelOne, eng::Vec2(0.14f * s.width, 0.1f * s.height + 100), nullptr,
                    kKeepGirl);
}

void GuideLayer::showChooseLevelGuideStep2() {
    showPointerStep(1, "btn_blue294-140.png", at(0.5f, 0.3f), "guide_start_game", kKeepGirl);
    // Comes after showPointerStep so that this height replaces the one the builder left.
    girl_->setPositionY(kAboveBriefingGirlHeight * screen().height);
}

void GuideLayer::showGameShootGuide() {
    // The rectangle here has a set size and is not taken from a control's frame, so the step does
    // the builders' work itself, the state included.
    processState_ = 2;
    const float scale = GameData::getInstance()->getResourceScale();
    const eng::Vec2 centre = at(0.6f, 0.35f);
    const eng::Size size(kShootRectWidth * scale, kShootRectHeight * scale);
    // Rect takes its lower left corner, hence the half sizes. At scale 1 on a 750 x 1334 screen
    // the centre (450, 466.9) gives a corner at (325, 386.9).
    touchAvailableRect_ = eng::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
    placeHand(centre);
    showText("guide_shoot");
    // A little higher than the other lowered steps: the speech bubble must not hide the box.
    girl_->setPositionY(kShootGirlHeight * screen().height);
    // Must come before the pad: both have the same z-order, so the one added later is drawn on
    // top.
    addDimLayer();
    // The glowing pad's inner edge lies on the rectangle; its glow spills a little beyond.
    eng::Ptr<eng::Sprite> area = eng::Sprite::createWithSpriteFrameName(kShootAreaFrame);
    area->setPosition(centre);
    // The same scale as the rectangle's, or the pad would no longer show where touches pass.
    area->setScale(scale);
    // A plain pointer that owns nothing: once the local Ptr is gone, it is the overlay's child
    // list that holds the pad.
    shootArea_ = area.get();
    addChild(area, kBackdropZ);
    constexpr int pink = BUBBLE_KIND_PINK;
    addExampleBubbles({{pink, 8, 4}, {pink, 9, 4}, {pink, 9, 5}, {pink, 9, 6}, {pink, 9, 7}, {pink, 8, 8}});
}

void GuideLayer::showChangeBubbleGuide() {
    processState_ = 3;
    // A copy of the exchange button over the darkness: no hole, so the play screen stays dark.
    addDimLayer();
    eng::Ptr<eng::Sprite> exchange = eng::Sprite::createWithSpriteFrameName("exchange.png");
    exchange->setPosition(at(0.35f, 0.11f));
    addChild(exchange, kBackdropZ);
    // Taken after setPosition, so the box lies around the button where it is drawn. Its
    // coordinates are the overlay's, which are also screen points.
    touchAvailableRect_ = exchange->getBoundingBox();
    placeHand(exchange->getPosition());
    showText("guide_change_bubble");
}

void GuideLayer::showUseDoubleGuide() {
    // The three prop steps share x and go down by a tenth of the height each: 0.35, 0.25, 0.15.
    showPointerStep(4, "double_score.png", at(0.9f, 0.35f), "guide_use_double", kKeepGirl);
}

void GuideLayer::showUseAimGuide() { showPointerStep(5, "aiming.png", at(0.9f, 0.25f), "guide_use_aim", kKeepGirl); }

void GuideLayer::showUseBombGuide() { showPointerStep(6, "bomb.png", at(0.9f, 0.15f), "guide_use_bomb", kKeepGirl); }

void GuideLayer::showCheckPetGuide() {
    showPointerStep(7, "btn_level_return.png", at(0.1f, 0.9f), "guide_view_pet", kLowerGirl);
}

// A fixed place for callers that don't know where the button is;
// GuideManager::showOpenPetHouseGuide passes the real centre to the overload.
void GuideLayer::showPetTips() { showPetTips(at(0.1f, 0.73f)); }

void GuideLayer::showPetTips(const eng::Vec2& buttonCentre) {
    showPointerStep(8, "btn_pet_menu.png", buttonCentre, "guide_view_pet", kLowerGirl);
}

void GuideLayer::showPetSkill() {
    showPointerStep(9, "pet_button.png", at(0.5f, 0.19f), at(0.5f, 0.2f), "guide_view_pet_skill", kLowerGirl);
}

void GuideLayer::showChoosePetGuideStep1() {
    // The pet frame stands further right on an iPad, as a fraction of the width.
    const float x = eng::Device::isIpad() ? 0.29f : 0.22f;
    showPointerStep(10, "little_frame.png", at(x, 0.42f), "guide_choose_pet", kKeepGirl);
    girl_->setPositionY(kAboveBriefingGirlHeight * screen().height);
}

// Same button, place, text and girl height as showChooseLevelGuideStep2; only the state differs,
// so a change to one usually belongs in the other.
void GuideLayer::showChoosePetGuideStep2() {
    showPointerStep(11, "btn_blue294-140.png", at(0.5f, 0.3f), "guide_start_game", kKeepGirl);
    girl_->setPositionY(kAboveBriefingGirlHeight * screen().height);
}

void GuideLayer::showPetFruitGuide() {
    // Each entry is kind, row, column. The cells follow the layout of the level that kLevelGuides
    // in GuideManager.cpp pairs with the guide, so a change to that layout has to be repeated
    // here.
    showBoardStep(12, "guide_fruit", {{BUBBLE_KIND_FRUIT, 2, 5}, {BUBBLE_KIND_FRUIT, 3, 1}});
}

void GuideLayer::showBalloonBubbleGuide() {
    showBoardStep(13, "guide_balloon", {{BUBBLE_KIND_BALLOON, 2, 1}, {BUBBLE_KIND_BALLOON, 4, 4}, {BUBBLE_KIND_BALLOON, 4, 7}});
}

void GuideLayer::showThunderBubbleGuide() { showBoardStep(14, "guide_thunder_bubble", {{BUBBLE_KIND_THUNDER, 9, 4}}); }

void GuideLayer::showRainbowBubbleGuide() {
    constexpr int glass = BUBBLE_KIND_COLOURLESS;
    showBoardStep(15, "guide_rainbow_bubble",
                  {{glass, 2, 3}, {glass, 2, 4}, {glass, 2, 5}, {glass, 3, 7}, {glass, 3, 8}, {glass, 4, 3},
                   {glass, 4, 4}, {glass, 4, 5}});
}

void GuideLayer::showStoneBubbleGuide() {
    // The stone guide's example uses the magnet kind.
    showBoardStep(16, "guide_stone_bubble", {{BUBBLE_KIND_MAGNET, 7, 7}, {BUBBLE_KIND_MAGNET, 9, 2}});
}

void GuideLayer::showMachineBubbleGuide() { showBoardStep(17, "guide_machine_bubble", {{BUBBLE_KIND_MACHINE, 2, 5}}); }

void GuideLayer::showFrozenBubbleGuide() {
    // Colour index 3 on columns 1-2, 1 on columns 3-5 and 5 on columns 6-7, all in row 7.
    showBoardStep(18, "guide_frozen_bubble",
                  {{kFrozen + 3, 7, 1}, {kFrozen + 3, 7, 2}, {kFrozen + 1, 7, 3}, {kFrozen + 1, 7, 4},
                   {kFrozen + 1, 7, 5}, {kFrozen + 5, 7, 6}, {kFrozen + 5, 7, 7}});
}

void GuideLayer::showPaintBubbleGuide() { showBoardStep(19, "guide_paint_bubble", {{kPaint + 4, 7, 2}, {kPaint + 5, 7, 6}}); }

void GuideLayer::showSplitBubbleGuide() { showBoardStep(20, "guide_split_bubble", {{kSplit + 5, 9, 4}}); }

void GuideLayer::showCountBubbleGuide() {
    showBoardStep(21, "guide_count_bubble", {{BUBBLE_KIND_COUNT_MINUS, 5, 2}, {BUBBLE_KIND_COUNT_MINUS, 5, 6}});
}

void GuideLayer::showTimeBubbleGuide() {
    showBoardStep(22, "guide_time_bubble",
                  {{BUBBLE_KIND_TIME_ADD, 8, 3}, {BUBBLE_KIND_TIME_MINUS, 8, 4}, {BUBBLE_KIND_TIME_MINUS, 8, 5},
                   {BUBBLE_KIND_TIME_ADD, 8, 6}});
}

// A mode has no bubble of its own to point out, so the list is empty and the text alone explains
// it.
void GuideLayer::showTimeModeGuide() { showBoardStep(23, "guide_time_mode", {}); }

void GuideLayer::showStressModeGuide() { showBoardStep(24, "guide_stress_mode", {}); }
