/*
 * Fires single shots at small boards and checks what each one does to the cells, the score, the
 * combo run, the sounds and the floating effects. A test lays out a grid with build, where 0 is an
 * empty cell, sends a bubble with shoot (row, column, kind), then compares picture, the level data
 * and the sounds drained by takeEffects. Odd rows sit half a cell to the right, so a bubble at (1,
 * 0) touches (0, 0) and (0, 1). In the expected pictures, empty rows at the bottom are left out.
 */
#include "BoardFixture.h"

#include "engine/scene/ProgressTimer.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/board/FlyInfoEffect.h"

namespace {

using BoardShotTest = BoardFixture;
using Strings = std::vector<std::string>;

// Heard when a coloured shot lands, even if it then clears a group; bomb and thunder shots play
// their own sound instead.
const char* kNoClear = "sound/sound_noclearbubble.wav";
const char* kClear = "sound/sound_clearbubble.wav";
const char* kGood = "sound/sound_good.wav";

TEST_F(BoardShotTest, AGroupOfThreeBreaksScoresAndCountsACombo) {
    build({{2, 2, 1, 1, 3, 3}, {0, 0, 0, 0, 0, 0}});
    level()->setComboCount(0);
    const eng::Vec2 p = screenPointOf(1, 0);
    // Lowered by hand because this test bypasses shoot; the flag turning true later can then only
    // come from this shot being resolved.
    board->setHasHandledShootBubble(false);
    board->addShootOutBubbleToMap(static_cast<int>(p.x), static_cast<int>(p.y), 2, 90);
    EXPECT_EQ(picture(), (Strings{"2 2 1 1 3 3", "2 . . . . ."}));
    // The two steps straddle the 0.08 s delay: 0.06 s is too early and 0.10 s in total is past it.
    harness.advance(0.06);
    EXPECT_FALSE(board->getHasHandledShootBubble()) << "resolved before 0.08 s";
    harness.advance(0.04);
    EXPECT_TRUE(board->getHasHandledShootBubble());
    EXPECT_EQ(board->getShotBubble(), nullptr);

    EXPECT_EQ(picture(), (Strings{". . 1 1 3 3"}));
    EXPECT_EQ(level()->getScore(), 30);
    EXPECT_EQ(level()->getComboCount(), 1);
    EXPECT_EQ(comboCallbacks, 1);
    // One landing sound, one clear sound for each of the three broken bubbles, then the sound of a
    // combo run of one.
    EXPECT_EQ(takeEffects(), (Strings{kNoClear, kClear, kClear, kClear, kGood}));
    EXPECT_EQ(flyInfosOn(board, FLY_INFO_SCORE), 3);
    EXPECT_EQ(flyInfosOn(board, FLY_INFO_COMBO), 0) << "a first combo has no award";
}

// The shot and (0, 0) make a group of two, one short of breaking, so the run of 3 drops to 0.
TEST_F(BoardShotTest, APairBreaksNothingAndEndsTheComboRun) {
    build({{2, 1, 1, 3, 3, 4}, {0, 0, 0, 0, 0, 0}});
    level()->setComboCount(3);
    shoot(1, 0, 2);
    EXPECT_EQ(picture(), (Strings{"2 1 1 3 3 4", "2 . . . . ."}));
    EXPECT_EQ(level()->getScore(), 0);
    EXPECT_EQ(level()->getComboCount(), 0);
    EXPECT_EQ(takeEffects(), (Strings{kNoClear}));
    EXPECT_TRUE(board->getHasHandledShootBubble());
}

// The award is 25 points times the new run length, with 200 as the ceiling: a run going from 2 to
// 3 gives 75, from 6 to 7 gives 175, and from 8 to 9 stops at 200. Pet three doubles it, so a run
// of 4 gives 200 instead of 100. The prop then doubles everything, the 30 points of the three
// bubbles included, which makes 60 + 400.
TEST_F(BoardShotTest, ComboAwardsGrowWithTheRunAndDoubleForPetThreeAndTheProp) {
    struct Case { int runBefore, pet; bool doubleProp; int score, flyNum; const char* sound; };
    const Case cases[] = {
        {1, -1, false, 30 + 50, 50, "sound/sound_great.wav"},
        {2, -1, false, 30 + 75, 75, "sound/sound_excellent.wav"},
        {6, -1, false, 30 + 175, 175, "sound/sound_excellent.wav"},
        {8, -1, false, 30 + 200, 200, "sound/sound_excellent.wav"},
        {20, -1, false, 30 + 200, 200, "sound/sound_excellent.wav"},
        {3, 3, false, 30 + 200, 200, "sound/sound_excellent.wav"},
        {3, 3, true, 60 + 400, 400, "sound/sound_excellent.wav"},
    };
    for (const Case& c : cases) {
        build({{2, 2, 1, 1, 3, 3}, {0, 0, 0, 0, 0, 0}});
        level()->setComboCount(c.runBefore);
        level()->setCurrentPetIndex(c.pet);
        level()->setHasActivatedDoubleProp(c.doubleProp);
        // Drops sounds left from the previous case, so that back() below belongs to this shot.
        takeEffects();
        shoot(1, 0, 2);
        EXPECT_EQ(level()->getScore(), c.score) << "run " << c.runBefore;
        EXPECT_EQ(level()->getComboCount(), c.runBefore + 1);
        EXPECT_EQ(takeEffects().back(), c.sound);
        ASSERT_EQ(flyInfosOn(board, FLY_INFO_COMBO), 1);
        for (const auto& child : board->getChildren())
            if (auto* fly = dynamic_cast<FlyInfoEffect*>(child.get()); fly && fly->getInfoType() == FLY_INFO_COMBO) {
                EXPECT_EQ(fly->getFlyNum(), c.flyNum);
                EXPECT_EQ(fly->getPosition(), board->getCellCentre(1, 0) - eng::Vec2(0, 60));
            }
    }
    // The fifth case reached a run of 21, so a maximum of 4 shows that each build starts the level
    // data afresh and only the last case counts.
    EXPECT_EQ(level()->getMaxCombo(), 4);
}

// Each case starts with 60 seconds and 30 bubbles. Kind 16 adds 5 seconds, kind 17 takes 5 seconds
// and kind 19 takes 5 bubbles. Pet two cancels the two losses but leaves the gain alone, and the
// effect for kind 19 still appears when its loss is cancelled.
TEST_F(BoardShotTest, TimeAndCountBubblesChangeTheirCounterAndTakeTheShotWithThem) {
    struct Case { int kind, pet, seconds, bullets, layerEffectType; };
    const Case cases[] = {
        {16, -1, 65, 30, FLY_INFO_ADD_TIME},
        {16, 2, 65, 30, FLY_INFO_ADD_TIME},
        {17, -1, 55, 30, FLY_INFO_SCORE},
        {17, 2, 60, 30, FLY_INFO_SCORE},
        {19, -1, 60, 25, FLY_INFO_BUBBLE_COUNT},
        {19, 2, 60, 30, FLY_INFO_BUBBLE_COUNT},
    };
    for (const Case& c : cases) {
        build({{c.kind, 2, 2, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
        level()->setCurrentPetIndex(c.pet);
        shoot(1, 0, 2);
        // The shot broke (10 points) even though three reds touched: no colour match this shot.
        EXPECT_EQ(picture(), (Strings{". 2 2 . . ."})) << c.kind;
        EXPECT_EQ(level()->getScore(), 10) << c.kind;
        EXPECT_EQ(level()->getRemainSeconds(), c.seconds) << c.kind << " pet " << c.pet;
        EXPECT_EQ(level()->getBulletLeftCount(), c.bullets) << c.kind << " pet " << c.pet;
        EXPECT_EQ(flyInfosOn(layer, c.layerEffectType), 1) << c.kind;
        EXPECT_EQ(level()->getComboCount(), 0);
        // The effects collect on the shared layer and would otherwise be counted again in the next
        // case.
        layer->removeAllChildren();
    }
}

// Kind 45 paints with colour 5. The shot and the plain 1 beside it both take that colour and the
// paint bubble itself becomes a plain 5, yet the resulting group of three stays on the board.
TEST_F(BoardShotTest, PaintColoursTheShotAndItsPlainNeighbours) {
    build({{45, 1, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
    shoot(1, 0, 3);
    EXPECT_EQ(picture(), (Strings{"5 5 . . . .", "5 . . . . ."}));
    EXPECT_EQ(board->getBubbleAt(0, 0)->getBubbleType(), 0);
    EXPECT_EQ(level()->getScore(), 0) << "nothing breaks in the painting shot";
}

// Kind 53 carries colour 3. Its neighbour (0, 1) is free and gets a 3, while (1, 0) is held by the
// shot, which keeps its own colour 1.
TEST_F(BoardShotTest, SplitFillsItsFreeNeighboursWithItsColour) {
    build({{53, 0, 0, 0}, {0, 0, 0, 0}});
    shoot(1, 0, 1);
    EXPECT_EQ(picture(), (Strings{"3 3 . .", "1 . . ."}));
    EXPECT_EQ(board->getBubbleAt(0, 0)->getBubbleType(), 0);
}

// The machine in the corner has three neighbours: the shot at (1, 4), the free cell (0, 4) and the
// end cell of the odd row. Only (0, 4) can be filled, so even a filling of colour 1 makes just a
// pair with the shot, and nothing breaks.
TEST_F(BoardShotTest, MachinesFillAroundThemAndLoseALifePerTouch) {
    build({{0, 0, 0, 0, 0, 20}, {0, 0, 0, 0, 0, 0}});
    shoot(1, 4, 1);
    Bubble* machine = board->getBubbleAt(0, 5);
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->getLife(), 2);
    EXPECT_FLOAT_EQ(machine->getLifeBar()->getPercentage(), 66);
    Bubble* filled = board->getBubbleAt(0, 4);
    ASSERT_NE(filled, nullptr);
    // The test accepts each plain colour from 1 to 5 rather than a fixed one.
    EXPECT_GE(filled->getBubbleIndex(), 1);
    EXPECT_LE(filled->getBubbleIndex(), 5);
    EXPECT_EQ(board->getBubbleAt(1, 5), nullptr) << "the last cell of an odd row is never filled";

    // Life 0 is still a standing machine with an empty bar; it takes one more touch to remove it.
    for (int life : {1, 0}) {
        board->handleShootSpecialBubble(machine);
        EXPECT_EQ(machine->getLife(), life);
    }
    EXPECT_FLOAT_EQ(machine->getLifeBar()->getPercentage(), 0);
    board->handleShootSpecialBubble(machine);
    EXPECT_EQ(board->getBubbleAt(0, 5), nullptr) << "the fourth touch removes it";
    EXPECT_FALSE(board->isExistBubbleInMap(20));
}

// The bomb at (1, 1) touches the frozen 33 and the 4 above it and the 1 to its left. Ice counts
// towards the combo and plays a clear sound, but it turns into a plain 3 and earns nothing.
TEST_F(BoardShotTest, ABombBreaksItsNeighboursButOnlyThawsFrozenOnes) {
    build({{0, 33, 4, 0, 0, 0}, {1, 0, 0, 0, 0, 0}});
    shoot(1, 1, 11);
    EXPECT_EQ(picture(), (Strings{". 3 . . . ."}));
    EXPECT_EQ(board->getBubbleAt(0, 1)->getBubbleType(), 0);
    EXPECT_EQ(level()->getScore(), 20) << "the two plain neighbours score, the bomb and the ice do not";
    EXPECT_EQ(level()->getComboCount(), 1) << "three neighbours make a combo";
    EXPECT_EQ(takeEffects(), (Strings{"sound/sound_fireball.mp3", kClear, kClear, kClear, kGood}));
}

// The shot at (2, 3) clears its row across the gap, whatever the colours. Three plain bubbles and
// the shot give 40 points; the frozen one plays the fifth clear sound, scores nothing and remains
// as a plain 3. The rows above stay, although they are full of matching groups.
TEST_F(BoardShotTest, AThunderShotBreaksItsWholeRow) {
    build({{1, 1, 1, 1, 1, 1}, {2, 2, 2, 2, 2, 0}, {3, 33, 3, 0, 3, 0}});
    shoot(2, 3, 12);
    EXPECT_EQ(picture(), (Strings{"1 1 1 1 1 1", "2 2 2 2 2 .", ". 3 . . . ."}));
    EXPECT_EQ(level()->getScore(), 40);
    EXPECT_EQ(level()->getComboCount(), 1);
    EXPECT_EQ(takeEffects(), (Strings{"sound/sound_lighting.wav", kClear, kClear, kClear, kClear, kClear, kGood}));
}

// Here the thunder bubble is already on the board and a plain shot sets it off. Its row vanishes
// without points or clear sounds, which leaves the shot in row 1 with nothing to hang from.
TEST_F(BoardShotTest, ATouchedThunderClearsItsRowSilentlyAndCountsAsACombo) {
    build({{12, 1, 1, 1, 0, 0}, {0, 0, 0, 0, 0, 0}});
    shoot(1, 0, 2);
    EXPECT_TRUE(board->isMapCleared());
    EXPECT_EQ(level()->getScore(), 0) << "the row goes without scoring";
    EXPECT_EQ(level()->getComboCount(), 1);
    ASSERT_EQ(fallen.size(), 1u) << "the shot, no longer held, falls";
    EXPECT_EQ(fallen[0]->getBubbleIndex(), 2);
    EXPECT_EQ(takeEffects(), (Strings{kNoClear, "sound/sound_lighting.wav", kGood}));
}

// With a single 2 beside it the group reaches only two, so the universal bubble disappears alone
// and the 2 stays. In the tie below, the two 2s give 20 points because the universal bubble is
// worth none.
TEST_F(BoardShotTest, AUniversalShotBreaksTheLargestNeighbourGroupOrItselfAlone) {
    build({{2, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
    shoot(1, 0, 15);
    EXPECT_EQ(picture(), (Strings{"2 . . . . ."}));
    EXPECT_EQ(level()->getComboCount(), 0);
    EXPECT_EQ(level()->getScore(), 0);

    // Both groups reach three with it; the first neighbour's wins the tie.
    build({{2, 2, 4, 4, 0, 0}, {0, 0, 0, 0, 0, 0}});
    shoot(1, 1, 15);
    EXPECT_EQ(picture(), (Strings{". . 4 4 . ."}));
    EXPECT_EQ(level()->getComboCount(), 1);
    EXPECT_EQ(level()->getScore(), 20);
}

// The group at (0, 1), (0, 2) and (1, 1) breaks, and the colourless 14 next to it becomes a plain
// 3. It does not join the group that recoloured it.
TEST_F(BoardShotTest, ABreakingGroupGivesColourlessNeighboursItsColour) {
    build({{14, 3, 3, 0, 0, 0}, {0, 0, 0, 0, 0, 0}});
    shoot(1, 1, 3);
    EXPECT_EQ(picture(), (Strings{"3 . . . . ."}));
    EXPECT_EQ(board->getBubbleAt(0, 0)->getBubbleType(), 0);
}

// Two frozen 2s and the shot form a group of three. The first break only removes the ice, so a
// second shot at the same cell is needed to clear the board.
TEST_F(BoardShotTest, FrozenBubblesMatchTheirColourAndKeepTheirPlaceWhenBroken) {
    build({{32, 32, 0, 0}, {0, 0, 0, 0}});
    shoot(1, 0, 2);
    EXPECT_EQ(picture(), (Strings{"2 2 . ."}));
    EXPECT_EQ(level()->getScore(), 10) << "only the shot scores; the ice breaks for free";
    shoot(1, 0, 2);
    EXPECT_TRUE(board->isMapCleared());
}

// From the taken cell (0, 0) the bubble goes to (1, 0). If that is taken too, it goes to another
// free neighbour, here (0, 1).
TEST_F(BoardShotTest, ALandingOnATakenCellMovesBelowRightThenToAFreeNeighbour) {
    build({{1, 0, 0, 0}, {0, 0, 0, 0}});
    shoot(0, 0, 2);
    EXPECT_EQ(picture(), (Strings{"1 . . .", "2 . . ."}));

    build({{1, 0, 0, 0}, {3, 0, 0, 0}});
    shoot(0, 0, 2);
    EXPECT_EQ(picture(), (Strings{"1 2 . .", "3 . . ."}));

    // Nowhere free: the bubble is dropped, and the shot still ends.
    build({{1, 1, 0}, {1, 1, 0}});
    level()->setComboCount(2);
    // Cell (0, 2) is free but does not touch (0, 0), so it is not used.
    shoot(0, 0, 2);
    EXPECT_EQ(picture(), (Strings{"1 1 .", "1 1 ."}));
    EXPECT_TRUE(board->getHasHandledShootBubble());
    EXPECT_EQ(level()->getComboCount(), 0);

    // Points left of or above the board still land on it.
    build({{0, 0, 0}, {0, 0, 0}});
    // The point lies outside the board on both axes and is brought back to the nearest cell, (0,
    // 0).
    board->addShootOutBubbleToMap(-30, 1200, 4, 90);
    harness.advance(0.1);
    EXPECT_EQ(picture(), (Strings{"4 . ."}));
}

} // namespace
