/*
 * Checks a bubble on its own: how its kind number sets type, colour, picture and extras, and how
 * it changes kind, collides, shakes and breaks. Kinds 1 to 7 are plain colours of type 0. Kinds in
 * the thirties, forties and fifties join a type of 30, 40 or 50 with a colour in the last digit,
 * while the other kinds tested use one number for kind, type and colour. Breaking also writes to
 * the shared LevelData and adds effects to the bubble's parent, so tests of it clear both between
 * cases.
 */
#include "gameplay/bubble/Bubble.h"

#include "BoardFixture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/ProgressTimer.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/board/FlyInfoEffect.h"

namespace {

using BubbleTest = BoardFixture;

// Compares the sprite's current frame with the one the shared cache holds under that name.
bool shows(eng::Sprite* sprite, const std::string& frame) {
    return sprite->getSpriteFrame() == eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
}

// Colours count from 1 but their picture names from 0: kind 33 is type 30 with colour 3 and shows
// bubble_icon_2.png. The overlays column counts the halos, which only the split kind in the table
// has.
TEST_F(BubbleTest, EachKindHasItsTypeColourPictureAndExtras) {
    struct Case { int kind, type, normal; const char* picture; bool special, animated; size_t overlays; };
    const Case cases[] = {
        {1, 0, 1, "bubble_icon_0.png", false, false, 0},
        {5, 0, 5, "bubble_icon_4.png", false, false, 0},
        {7, 0, 7, "bubble_icon_6.png", false, false, 0},
        {11, 11, 11, "bubble_bomb.png", false, false, 0},
        {12, 12, 12, "thunder_bubble.png", true, true, 0},
        {13, 13, 13, "magnet_bubble_0.png", false, true, 0},
        {14, 14, 14, "bubble_top.png", false, false, 0},
        {15, 15, 15, "universal_bubble.png", false, false, 0},
        {16, 16, 16, "time_add_bubble.png", true, true, 0},
        {17, 17, 17, "time_minus_bubble.png", true, true, 0},
        {18, 18, 18, "balloon.png", false, false, 0},
        {19, 19, 19, "count_minus_bubble.png", true, false, 0},
        {20, 20, 20, "machine_bubble.png", true, true, 0},
        {33, 30, 3, "bubble_icon_2.png", false, false, 0},
        {42, 40, 2, "paint_red_bubble.png", true, false, 0},
        {55, 50, 5, "bubble_icon_4.png", true, false, 2},
        {60, 60, 60, "box.png", false, false, 0},
        {61, 61, 61, "fruit.png", false, false, 0},
    };
    for (const Case& c : cases) {
        eng::Ptr<Bubble> b = Bubble::createWithMapData(c.kind, 3, 4);
        EXPECT_EQ(b->getBubbleIndex(), c.kind);
        EXPECT_EQ(b->getBubbleType(), c.type) << c.kind;
        EXPECT_EQ(b->getNormalBubbleIndex(), c.normal) << c.kind;
        EXPECT_TRUE(shows(b->getView(), c.picture)) << c.kind << " should show " << c.picture;
        EXPECT_EQ(b->isSpecialBubble(), c.special) << c.kind;
        EXPECT_EQ(b->getView()->getNumberOfRunningActions() > 0, c.animated) << c.kind;
        EXPECT_EQ(b->getOverlays().size(), c.overlays) << c.kind;
        // Only the machine starts with three lives and a life bar.
        EXPECT_EQ(b->getLife(), c.kind == 20 ? 3 : 1);
        EXPECT_EQ(b->getLifeBar() != nullptr, c.kind == 20);
        EXPECT_EQ(b->getRowNumberInMap(), 3);
        EXPECT_EQ(b->getColumnNumberInMap(), 4);
        EXPECT_EQ(b->getBubbleWidth(), 75);
    }
    // The frozen one wears its ice frame, the split halos turn behind the bubble.
    eng::Ptr<Bubble> frozen = Bubble::createWithIndex(33);
    // The ice is a child of the view, not an overlay, which is why kind 33 has an overlay count of
    // 0 in the table.
    ASSERT_EQ(frozen->getView()->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(static_cast<eng::Sprite*>(frozen->getView()->getChildren()[0].get()), "ice_frame.png"));
    eng::Ptr<Bubble> split = Bubble::createWithIndex(51);
    EXPECT_TRUE(shows(split->getOverlays()[0], "pink_split_0.png"));
    EXPECT_TRUE(shows(split->getOverlays()[1], "pink_split_1.png"));
    // A negative local order draws the halo before the bubble's own picture.
    EXPECT_EQ(split->getOverlays()[0]->getLocalZOrder(), -2);
}

// A paint bubble changed to 4 becomes a plain bubble of type 0. A colourless bubble changed to 15
// takes the new picture but keeps type 14, so picture and type can differ afterwards.
TEST_F(BubbleTest, ChangingKindKeepsTheTypeOnlyForTheFixedKinds) {
    eng::Ptr<Bubble> paint = Bubble::createWithIndex(44);
    paint->changeType(4);
    EXPECT_EQ(paint->getBubbleType(), 0);
    EXPECT_EQ(paint->getNormalBubbleIndex(), 4);
    EXPECT_TRUE(shows(paint->getView(), "bubble_icon_3.png"));

    eng::Ptr<Bubble> colourless = Bubble::createWithIndex(14);
    colourless->changeType(15);
    EXPECT_EQ(colourless->getBubbleType(), 14);
    EXPECT_TRUE(shows(colourless->getView(), "universal_bubble.png"));

    eng::Ptr<Bubble> split = Bubble::createWithIndex(52);
    split->changeType(2);
    EXPECT_TRUE(split->getOverlays().empty()) << "the halos go with the split kind";
    EXPECT_EQ(split->getChildrenCount(), 3u);
}

// The percentages are whole numbers, as integer division gives them: 2 * 100 / 3 is 66 and 1 * 100
// / 3 is 33.
TEST_F(BubbleTest, AMachinesLifeBarShowsItsLifeInThirds) {
    eng::Ptr<Bubble> machine = Bubble::createWithIndex(20);
    for (auto [life, percent] : {std::pair{3, 100}, {2, 66}, {1, 33}, {0, 0}}) {
        machine->setLife(life);
        machine->updateMachineBubblesLifeBar();
        EXPECT_FLOAT_EQ(machine->getLifeBar()->getPercentage(), static_cast<float>(percent)) << life;
    }
}

TEST_F(BubbleTest, CollisionReachesJustUnderNineTenthsOfTheWidth) {
    // A width of 80 puts the limit at exactly 72, so whole distances can be tested on both sides
    // of it; the usual width of 75 would give 67.5.
    useEightyPointBubbles();
    eng::Ptr<Bubble> b = Bubble::createWithIndex(1);
    ASSERT_EQ(b->getBubbleWidth(), 80);
    b->setPosition(100, 100);
    EXPECT_TRUE(b->hasCollidedWithOtherBubbleByPosition(171, 100));  // 71 < 72
    EXPECT_FALSE(b->hasCollidedWithOtherBubbleByPosition(172, 100)); // 72 is not
    EXPECT_TRUE(b->hasCollidedWithOtherBubbleByPosition(150, 150));  // 70.7 truncates to 70
}

// The angle is in degrees, with 0 to the right and 90 upwards. Two frames in, the bubble is more
// than 10 points away, and 0.1 s later it is back. The end position is compared exactly, because
// even a small remainder would add up over repeated shakes and move the bubble off its place.
TEST_F(BubbleTest, AShakePushesAwayAndComesBackExactly) {
    eng::Ptr<Bubble> b = Bubble::createWithIndex(1);
    b->setPosition(100, 100);
    layer->addChild(b);
    b->shake(90);
    harness.runFrames(2);
    EXPECT_NEAR(b->getPositionX(), 100, 1e-3) << "90 means straight up";
    EXPECT_GT(b->getPositionY(), 110);
    harness.advance(0.1);
    EXPECT_EQ(b->getPosition(), eng::Vec2(100, 100));

    b->shake(0);
    harness.runFrames(2);
    EXPECT_GT(b->getPositionX(), 110);
    EXPECT_NEAR(b->getPositionY(), 100, 1e-3);
    harness.advance(0.1);
    EXPECT_EQ(b->getPosition(), eng::Vec2(100, 100));
}

// The types after the break differ as well: the frozen 33 turns into type 0 while the others keep
// theirs. A score effect appears only where points were earned.
TEST_F(BubbleTest, BreakingScoresTenExceptForBombsUniversalsAndIce) {
    LevelData::getInstance()->setLevel(0);
    struct Case { int kind; int score; int typeAfter; };
    for (Case c : {Case{2, 10, 0}, Case{19, 10, 19}, Case{11, 0, 11}, Case{15, 0, 15}, Case{33, 0, 0}}) {
        LevelData::getInstance()->setScore(0);
        eng::Ptr<Bubble> b = Bubble::createWithIndex(c.kind);
        layer->addChild(b);
        b->bubbleBreak();
        EXPECT_EQ(LevelData::getInstance()->getScore(), c.score) << c.kind;
        EXPECT_EQ(b->getBubbleType(), c.typeAfter) << c.kind;
        EXPECT_EQ(flyInfosOn(layer, FLY_INFO_SCORE), c.score ? 1 : 0) << c.kind;
        // Takes away the bubble and its effects, which would otherwise be counted in the next
        // case.
        layer->removeAllChildren();
    }
    // The break effects clean up after themselves.
    eng::Ptr<Bubble> bomb = Bubble::createWithIndex(11);
    layer->addChild(bomb);
    bomb->bubbleBreak();
    // Breaking does not detach the bubble, so the caller removes it. A bomb earns no points and
    // has no score effect, so the one child left on the layer is its break effect, gone within 0.7
    // s.
    bomb->removeFromParent();
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    harness.advance(0.7);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

// The bubble has no parent here, so thawing works without a layer to put effects on. Kind 33
// becomes kind 3 in the same object, which is how a frozen bubble keeps its cell.
TEST_F(BubbleTest, FrozenBubbleBreakLeavesItsPlainColourInPlace) {
    eng::Ptr<Bubble> b = Bubble::createWithMapData(33, 1, 2);
    b->bubbleBreak();
    EXPECT_EQ(b->getBubbleIndex(), 3);
    EXPECT_EQ(b->getBubbleType(), 0);
    EXPECT_EQ(b->getView()->getChildrenCount(), 0u) << "no ice any more";
    EXPECT_TRUE(shows(b->getView(), "bubble_icon_2.png"));
}

} // namespace
