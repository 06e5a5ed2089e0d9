// The overlay on a bare scene: every guide's steps, texts and completion, the touch-available
// rectangle, and which guide a level start brings.

#include "GuideFixture.h"

#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"

#include "gameplay/level/LevelData.h"
#include "kit/KivTextManager.h"
#include "kit/KivTextureManager.h"
#include "progress/GameData.h"

#include <vector>

namespace {

using Getter = bool (GuideManager::*)() const;

// One row of expectations. The overlay opens at firstState and moves one state on for each tap but
// the last, which closes it.
struct GuideCase {
    GUIDE_TYPE type;
    int firstState;
    int taps;             // touches inside the rectangle until the guide ends
    const char* textKey;  // null: the girl stays hidden
    size_t exampleBubbles;
    Getter completes;     // null: sets no flag
};

// States run on without gaps: a row's firstState plus its taps is the next row's firstState, as
// with GUIDE_CHOOSE_PET, which uses 10 and 11 before GUIDE_FRUIT_BUBBLE starts at 12. The rows are
// played in this order against the same progress, so no two of them may name the same completion
// flag.
const GuideCase kGuides[] = {
    {GUIDE_CHOOSE_LEVEL, 0, 2, nullptr, 0, &GuideManager::getIsChooseLevelGuideCompleted},
    {GUIDE_SHOOT, 2, 1, "guide_shoot", 6, nullptr},
    {GUIDE_CHANGE_BUBBLE, 3, 1, "guide_change_bubble", 0, nullptr},
    {GUIDE_USE_DOUBLE, 4, 1, "guide_use_double", 0, nullptr},
    {GUIDE_USE_AIM, 5, 1, "guide_use_aim", 0, nullptr},
    {GUIDE_USE_BOMB, 6, 1, "guide_use_bomb", 0, &GuideManager::getIsGameBaseGuideCompleted},
    {GUIDE_CHECK_PET, 7, 1, "guide_view_pet", 0, nullptr},
    {GUIDE_OPEN_PET_HOUSE, 8, 1, "guide_view_pet", 0, nullptr},
    {GUIDE_CHECK_PET_SKILL, 9, 1, "guide_view_pet_skill", 0, &GuideManager::getIsCheckPetGuideCompleted},
    {GUIDE_CHOOSE_PET, 10, 2, "guide_choose_pet", 0, &GuideManager::getIsUsePetGuideCompleted},
    {GUIDE_FRUIT_BUBBLE, 12, 1, "guide_fruit", 2, &GuideManager::getIsFruitBubbleGuideCompleted},
    {GUIDE_BALLOON_BUBBLE, 13, 1, "guide_balloon", 3, &GuideManager::getIsBalloonBubbleGuideCompleted},
    {GUIDE_THUNDER_BUBBLE, 14, 1, "guide_thunder_bubble", 1, &GuideManager::getIsThunderBubbleGuideCompleted},
    {GUIDE_RAINBOW_BUBBLE, 15, 1, "guide_rainbow_bubble", 8, &GuideManager::getIsRainbowBubbleGuideCompleted},
    {GUIDE_STONE_BUBBLE, 16, 1, "guide_stone_bubble", 2, &GuideManager::getIsStoneBubbleGuideCompleted},
    {GUIDE_MACHINE_BUBBLE, 17, 1, "guide_machine_bubble", 1, &GuideManager::getIsMachineBubbleGuideCompleted},
    {GUIDE_FROZEN_BUBBLE, 18, 1, "guide_frozen_bubble", 7, &GuideManager::getIsFrozenBubbleGuideCompleted},
    {GUIDE_PAINT_BUBBLE, 19, 1, "guide_paint_bubble", 2, &GuideManager::getIsPaintBubbleGuideCompleted},
    {GUIDE_SPLIT_BUBBLE, 20, 1, "guide_split_bubble", 1, &GuideManager::getIsSplitBubbleGuideCompleted},
    {GUIDE_COUNT_BUBBLE, 21, 1, "guide_count_bubble", 2, &GuideManager::getIsReduceBubbleGuideCompleted},
    {GUIDE_TIME_BUBBLE, 22, 1, "guide_time_bubble", 4, &GuideManager::getIsTimeBubbleGuideCompleted},
    {GUIDE_TIME_MODE, 23, 1, "guide_time_mode", 0, &GuideManager::getIsTimeModeGuideCompleted},
    {GUIDE_STRESS_MODE, 24, 1, "guide_stress_mode", 0, &GuideManager::getIsStressModeGuideCompleted},
};

// Holds the star treasure flag as well, although no row of kGuides completes it, so that a guide
// setting it by mistake is still counted. A new completion flag has to be added here, or the test
// for stray flags will not notice it.
const Getter kAllFlags[] = {
    &GuideManager::getIsChooseLevelGuideCompleted,  &GuideManager::getIsGameBaseGuideCompleted,
    &GuideManager::getIsCheckPetGuideCompleted,     &GuideManager::getIsUsePetGuideCompleted,
    &GuideManager::getIsFruitBubbleGuideCompleted,  &GuideManager::getIsBalloonBubbleGuideCompleted,
    &GuideManager::getIsThunderBubbleGuideCompleted, &GuideManager::getIsRainbowBubbleGuideCompleted,
    &GuideManager::getIsStoneBubbleGuideCompleted,  &GuideManager::getIsMachineBubbleGuideCompleted,
    &GuideManager::getIsFrozenBubbleGuideCompleted, &GuideManager::getIsPaintBubbleGuideCompleted,
    &GuideManager::getIsSplitBubbleGuideCompleted,  &GuideManager::getIsReduceBubbleGuideCompleted,
    &GuideManager::getIsTimeBubbleGuideCompleted,   &GuideManager::getIsStarTreasureGuideCompleted,
    &GuideManager::getIsTimeModeGuideCompleted,     &GuideManager::getIsStressModeGuideCompleted,
};

// Gives just the number of set flags. Callers take it before and after a guide and pair the
// difference with a check of the guide's own flag: a rise of 1 with that flag newly set leaves no
// room for a second one.
int completedCount(GuideManager* manager) {
    int count = 0;
    for (Getter flag : kAllFlags) count += (manager->*flag)() ? 1 : 0;
    return count;
}

} // namespace

using GuideOverlay = GuideFixture;

TEST_F(GuideOverlay, EveryGuideShowsItsStepAndTextAndEndsWithItsOwnFlagOnly) {
    for (const GuideCase& c : kGuides) {
        SCOPED_TRACE(testing::Message() << "guide type " << c.type);
        runBareScene();
        if (c.completes) {
            ASSERT_FALSE((guide()->*c.completes)());
        }
        // Counted before the guide is shown, so a flag set too early, on showing instead of on the
        // last tap, also spoils the later comparisons.
        const int completedBefore = completedCount(guide());
        guide()->showGuideByType(c.type);
        GuideLayer* shown = overlay();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getGuideType(), c.type);
        EXPECT_EQ(shown->getProcessState(), c.firstState);
        EXPECT_EQ(shown->getGirl()->isVisible(), c.textKey != nullptr);
        if (c.textKey) {
            EXPECT_EQ(shown->getDialogueLabel()->getString(), KivTextManager::getStringByName(c.textKey));
            EXPECT_FALSE(shown->getDialogueLabel()->getString().empty());
        }
        EXPECT_EQ(shown->getExampleBubbles().size(), c.exampleBubbles);
        EXPECT_TRUE(shown->getHand()->isVisible());

        // Runs taps - 1 times, so not at all for one-step guides. For two taps it runs once, which
        // is why the expected state is firstState + 1, for example 0 to 1 for GUIDE_CHOOSE_LEVEL.
        // A guide of three taps would need firstState + tap here.
        for (int tap = 1; tap < c.taps; ++tap) {
            tapInsideRect();
            // Two-step guides keep the same overlay and only move on.
            ASSERT_EQ(overlay(), shown);
            EXPECT_EQ(shown->getProcessState(), c.firstState + 1);
        }
        tapInsideRect();
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(completedCount(guide()) - completedBefore, c.completes ? 1 : 0);
        if (c.completes) {
            EXPECT_TRUE((guide()->*c.completes)());
        }
    }
    // Completions were saved as they happened; the fruit flag alone is forgotten.
    restartGame();
    // The flags are read again after the restart, so this loop checks what was stored and not what
    // was left in memory. Rows without a flag have nothing to look up.
    for (const GuideCase& c : kGuides) {
        if (!c.completes) continue;
        EXPECT_EQ((guide()->*c.completes)(), c.type != GUIDE_FRUIT_BUBBLE) << "guide type " << c.type;
    }
}

// Where a touch goes down decides whether the game gets it, and where it comes up decides, for a
// touch that was let in, whether the guide ends. The four cases combine the two.
TEST_F(GuideOverlay, OnlyTouchesThatBeginInsideTheRectangleReachTheGame) {
    struct Case {
        eng::Vec2 down, up;
        bool reachesGame, endsGuide;
    };
    runBareScene();
    // This first showing serves to read the rectangle, from which the touch points are worked out.
    // The loop shows the guide again on a new scene for each case and relies on the rectangle
    // being in the same place.
    guide()->showGuideByType(GUIDE_SHOOT);
    const eng::Rect rect = overlay()->getTouchAvailableRect();
    const eng::Vec2 inside(rect.getMidX(), rect.getMidY());
    // Five units inside the top left corner, as y grows upwards. With a rectangle from x 200 to
    // 500 and y 800 to 900, inside is (350, 850), nearInside is (205, 895) and outside is (160,
    // 850).
    const eng::Vec2 nearInside(rect.getMinX() + 5, rect.getMaxY() - 5);
    const eng::Vec2 outside(rect.getMinX() - 40, rect.getMidY());
    const eng::Vec2 farOutside(50, 1250);
    const Case cases[] = {
        {outside, inside, false, false},   // ends inside, yet never reaches the game
        {farOutside, farOutside, false, false},
        {inside, outside, true, false},    // reaches the game (a shot) but the lesson stays
        {nearInside, inside, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "down " << c.down.x << "," << c.down.y << " up " << c.up.x << "," << c.up.y);
        TouchProbe* game = runBareScene();
        guide()->showGuideByType(GUIDE_SHOOT);
        ASSERT_NE(overlay(), nullptr);
        harness.touchDown(c.down);
        harness.runFrames(1);
        harness.touchMove(c.up);
        harness.touchUp(c.up);
        EXPECT_EQ(game->began, c.reachesGame ? 1 : 0);
        // A touch let in at its start is followed to its end, even when it is lifted outside the
        // rectangle, so both counters share one expectation.
        EXPECT_EQ(game->ended, c.reachesGame ? 1 : 0);
        EXPECT_EQ(overlay() == nullptr, c.endsGuide);
    }
}

TEST_F(GuideOverlay, TheHoleAroundARoundButtonIsRound) {
    KivTextureManager::getInstance()->addTextureByPlistFile("common/prompt.plist", "common/prompt.png"); // the level bubble
    runBareScene();
    // A plain white backdrop far behind the overlay makes brightness a measure of the overlay's
    // shade alone: white that shows through unshaded adds up to 3 * 255 = 765.
    harness.runningScene()->addChild(eng::LayerColor::create(eng::Color4B(255, 255, 255, 255)), -10);
    guide()->showGuideByType(GUIDE_CHOOSE_LEVEL);
    ASSERT_NE(overlay(), nullptr);
    const eng::Rect hole = overlay()->getTouchAvailableRect();
    // The picture has one pixel for each design unit, so offsets of a few units from the hole's
    // edge fall on separate pixels.
    auto picture = eng::renderOffscreen(harness.runningScene(), eng::Size(750, 1334), 750, 1334);
    auto brightness = [&](float x, float y) {
        const eng::Color4B c = picture->readPixelAtDesign(eng::Vec2(x, y));
        return c.r + c.g + c.b;
    };
    // The sample points tell a circle from a box. If the hole were 100 wide, the point 4 units in
    // from both sides would lie 46 across and 46 down from the centre, about 65 away and outside
    // the radius of 50. The point 12 units in at mid height is 38 from the centre and so inside,
    // and the one 4 units beyond the edge is 54 away and dark again.
    EXPECT_LT(brightness(hole.getMinX() + 4, hole.getMinY() + 4), 400) << "the corner of the box stays dark";
    EXPECT_LT(brightness(hole.getMinX() + 4, hole.getMaxY() - 4), 400);
    EXPECT_GT(brightness(hole.getMinX() + 12, hole.getMidY()), 600) << "the button's own edge is clear";
    EXPECT_LT(brightness(hole.getMinX() - 4, hole.getMidY()), 400);
}

TEST_F(GuideOverlay, ABoardGuideEndsWithATouchAnywhereWhoseEndTheGameNeverSees) {
    TouchProbe* game = runBareScene();
    guide()->showGuideByType(GUIDE_THUNDER_BUBBLE);
    // The rectangle is the whole design screen, so a tap near the corner at (20, 30) is as good as
    // one in the middle.
    EXPECT_EQ(overlay()->getTouchAvailableRect(), eng::Rect(0, 0, 750, 1334));
    harness.tap(eng::Vec2(20, 30));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(guide()->getIsThunderBubbleGuideCompleted());
    // The touch began on the game, but the one that read the board must not also shoot.
    EXPECT_EQ(game->began, 1);
    EXPECT_EQ(game->ended, 0);
}

TEST_F(GuideOverlay, EachLevelsGuideShowsOnceAndHoldsTheStartUntilCompleted) {
    // Levels are counted from 0, so 37 of them are needed to reach index 36, the highest one used
    // below.
    storeLevels("green", 37);
    const struct {
        int level;
        GUIDE_TYPE type;
    } levelGuides[] = {
        {1, GUIDE_FRUIT_BUBBLE},   {2, GUIDE_BALLOON_BUBBLE}, {3, GUIDE_THUNDER_BUBBLE}, {4, GUIDE_RAINBOW_BUBBLE},
        {6, GUIDE_STONE_BUBBLE},   {9, GUIDE_MACHINE_BUBBLE}, {12, GUIDE_FROZEN_BUBBLE}, {17, GUIDE_PAINT_BUBBLE},
        {26, GUIDE_SPLIT_BUBBLE},  {33, GUIDE_COUNT_BUBBLE},  {36, GUIDE_TIME_BUBBLE},   {7, GUIDE_TIME_MODE},
        {11, GUIDE_STRESS_MODE},
    };
    runBareScene();
    for (const auto& due : levelGuides) {
        SCOPED_TRACE(testing::Message() << "level index " << due.level);
        LevelData::getInstance()->setLevel(due.level);
        int started = 0;
        // While the guide is up the callback is kept back, and the tap that ends the guide runs
        // it. The second call finds the guide completed and runs its callback at once, which
        // brings the count to 2. The lambdas hold a reference to a counter that lives for one
        // pass, so a callback must not be left pending beyond it.
        guide()->showGameGuideWithCallback([&started] { ++started; });
        ASSERT_NE(overlay(), nullptr);
        EXPECT_EQ(overlay()->getGuideType(), due.type);
        EXPECT_EQ(started, 0);
        tapInsideRect();
        EXPECT_EQ(started, 1);
        EXPECT_EQ(overlay(), nullptr);
        guide()->showGameGuideWithCallback([&started] { ++started; });
        EXPECT_EQ(overlay(), nullptr) << "shown a second time";
        EXPECT_EQ(started, 2);
    }
    // These indexes have no entry in the table above but sit right beside ones that do, such as 35
    // before 36, so a lookup that is off by one would show a guide here.
    for (int quiet : {5, 8, 10, 13, 35}) {
        LevelData::getInstance()->setLevel(quiet);
        int started = 0;
        guide()->showGameGuideWithCallback([&started] { ++started; });
        EXPECT_EQ(overlay(), nullptr) << "level index " << quiet;
        EXPECT_EQ(started, 1);
    }
}

TEST_F(GuideOverlay, TheFirstLevelStartsAtOnceUnderTheShootingGuideAndAgainWhenItEnds) {
    storeLevels("green", 1);
    runBareScene();
    LevelData::getInstance()->setLevel(0);
    int started = 0;
    // Unlike the other level guides, this one does not hold the start: the callback runs while the
    // overlay is up and a second time when it closes, so whatever is passed in must bear being run
    // twice.
    guide()->showGameGuideWithCallback([&started] { ++started; });
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getGuideType(), GUIDE_SHOOT);
    EXPECT_EQ(started, 1);
    tapInsideRect();
    EXPECT_EQ(started, 2);
    // The shooting lesson is the first of a series whose flag is set by GUIDE_USE_BOMB, as the
    // table of guides has it.
    EXPECT_FALSE(guide()->getIsGameBaseGuideCompleted());
}

TEST_F(GuideOverlay, PetGuidesWithoutAFlagComeBackUntilTheSkillIsViewed) {
    runBareScene();
    EXPECT_FALSE(guide()->needShowCheckPetGuide()); // no pet yet
    GameData::getInstance()->activatePetByPetIndex(0);
    // Both needs are asserted at the top of each pass, so the second pass proves that finishing
    // GUIDE_CHECK_PET did not switch them off. The check after the loop does the same for
    // GUIDE_OPEN_PET_HOUSE.
    for (GUIDE_TYPE type : {GUIDE_CHECK_PET, GUIDE_OPEN_PET_HOUSE}) {
        ASSERT_TRUE(guide()->needShowCheckPetGuide());
        ASSERT_TRUE(guide()->needShowOpenPetHouseGuide());
        guide()->showGuideByType(type);
        tapInsideRect();
        EXPECT_EQ(overlay(), nullptr);
    }
    EXPECT_TRUE(guide()->needShowCheckPetGuide());
    guide()->showCheckPetSkillGuideIfNeeded();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getGuideType(), GUIDE_CHECK_PET_SKILL);
    tapInsideRect();
    EXPECT_FALSE(guide()->needShowCheckPetGuide());
    EXPECT_FALSE(guide()->needShowOpenPetHouseGuide());
    guide()->showCheckPetSkillGuideIfNeeded();
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(GuideOverlay, WithTheTipsSwitchOffNoGuideShowsAnywhere) {
    storeLevels("green", 37);
    runBareScene();
    GameData::getInstance()->activatePetByPetIndex(0);
    guide()->setIsGuideOpened(false);
    guide()->saveGuideData();
    // The restart makes the switch come from the saved data, not from the value just set in
    // memory.
    restartGame();
    runBareScene();
    // An active pet is what makes the pet guides due, as the test above shows, so the refusals
    // below can be credited to the switch and not to a missing pet.
    GameData::getInstance()->activatePetByPetIndex(0);
    ASSERT_FALSE(guide()->getIsGuideOpened());

    guide()->showChooseLevelGuideIfNeeded();
    EXPECT_FALSE(guide()->needShowCheckPetGuide());
    EXPECT_FALSE(guide()->needShowOpenPetHouseGuide());
    guide()->showCheckPetSkillGuideIfNeeded();
    // Both flags are set for the choose-pet request alone. The base flag is then cleared again so
    // that level 0 is tried with its lessons still to be learned.
    guide()->setIsGameBaseGuideCompleted(true);
    guide()->setIsCheckPetGuideCompleted(true);
    guide()->showChoosePetGuideIfNeeded();
    guide()->setIsGameBaseGuideCompleted(false);
    for (int level : {0, 1, 2, 7, 36}) {
        LevelData::getInstance()->setLevel(level);
        int started = 0;
        guide()->showGameGuideWithCallback([&started] { ++started; });
        // Exactly one run is expected even for level 0, where the callback runs twice when the
        // shooting guide is shown.
        EXPECT_EQ(started, 1) << "level index " << level;
    }
    // The loop leaves level 36 selected, so level 0 has to be chosen again before asking whether
    // the launcher takes its bubbles from the tutorial's list.
    LevelData::getInstance()->setLevel(0);
    EXPECT_FALSE(guide()->needGetBubbleFromGuideList());
    // One check at the end is enough: nothing is tapped after the restart, so a guide brought up
    // by one of the calls would still be on the scene.
    EXPECT_EQ(overlay(), nullptr);
}
