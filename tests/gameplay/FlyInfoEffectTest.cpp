/*
 * Checks the small floating texts for points, time, bubble count and combos: the number they
 * carry, the text they show and how long they live. They read the double prop and the combo count
 * from the shared LevelData, so a test sets these before it creates an effect.
 */
#include "gameplay/board/FlyInfoEffect.h"

#include "BoardFixture.h"
#include "gameplay/level/LevelData.h"

namespace {

using FlyInfoEffectTest = BoardFixture;

// The colon in the label text stands where the plus sign is shown. The prop doubles the stored
// number together with the text.
TEST_F(FlyInfoEffectTest, ScoresShowAPlusAndTheirNumberDoubledByTheProp) {
    eng::Ptr<FlyInfoEffect> plain = FlyInfoEffect::create(FLY_INFO_SCORE, 50);
    EXPECT_EQ(plain->getFlyNum(), 50);
    ASSERT_NE(plain->getNumberLabel(), nullptr);
    EXPECT_EQ(plain->getNumberLabel()->getString(), ":50");

    LevelData::getInstance()->setHasActivatedDoubleProp(true);
    eng::Ptr<FlyInfoEffect> doubled = FlyInfoEffect::create(FLY_INFO_SCORE, 50);
    EXPECT_EQ(doubled->getFlyNum(), 100);
    EXPECT_EQ(doubled->getNumberLabel()->getString(), ":100");
    eng::Ptr<FlyInfoEffect> combo = FlyInfoEffect::create(FLY_INFO_COMBO, 75);
    EXPECT_EQ(combo->getFlyNum(), 150);
}

// The number passed in is kept for getFlyNum, but the text is fixed at 5, whatever was passed.
TEST_F(FlyInfoEffectTest, TimeAndCountEffectsAlwaysShowFive) {
    for (FLY_INFO_TYPE type : {FLY_INFO_ADD_TIME, FLY_INFO_BUBBLE_COUNT}) {
        eng::Ptr<FlyInfoEffect> effect = FlyInfoEffect::create(type, 10);
        EXPECT_EQ(effect->getInfoType(), type);
        EXPECT_EQ(effect->getFlyNum(), 10);
        ASSERT_NE(effect->getNumberLabel(), nullptr);
        EXPECT_EQ(effect->getNumberLabel()->getString(), ":5");
    }
}

TEST_F(FlyInfoEffectTest, AComboShowsTheRunBesideTheAwardAndEveryEffectRemovesItself) {
    LevelData::getInstance()->setComboCount(4);
    eng::Ptr<FlyInfoEffect> combo = FlyInfoEffect::create(FLY_INFO_COMBO, 100);
    ASSERT_NE(combo->getComboCountLabel(), nullptr);
    EXPECT_EQ(combo->getComboCountLabel()->getString(), "4");
    EXPECT_EQ(combo->getChildrenCount(), 3u);

    // Each pair brackets a lifetime: time and score effects end between 0.9 and 1.1 s, combos
    // between 1.4 and 1.6 s.
    struct Case { FLY_INFO_TYPE type; double stays, gone; };
    for (Case c : {Case{FLY_INFO_ADD_TIME, 0.9, 0.2}, Case{FLY_INFO_SCORE, 0.9, 0.2}, Case{FLY_INFO_COMBO, 1.4, 0.2}}) {
        layer->addChild(FlyInfoEffect::create(c.type, 10));
        harness.advance(c.stays);
        EXPECT_EQ(layer->getChildrenCount(), 1u) << c.type;
        harness.advance(c.gone);
        EXPECT_EQ(layer->getChildrenCount(), 0u) << c.type;
    }
}

} // namespace
