// The pet's level-up panel in play and the skill card of the pet house.

#include "tests/panels/PanelFixture.h"

#include "ui/PetSkillPanel.h"
#include "panels/PetUpdateLayer.h"

namespace {

class PetPanels : public PanelFixture {
protected:
    // Feeds pet `pet` until it stands at `level`, as fruit bubbles would.
    void raisePet(int pet, int target) {
        GameData* record = GameData::getInstance();
        record->activatePetByPetIndex(pet);
        // Each pass feeds what the current level still asks for, so the pet climbs step by step;
        // going from 1 to 4 takes three passes. Only reaching the target ends the loop, so it must
        // be a level the pet can reach.
        while (record->getPetLevelByPetIndex(pet) < target)
            record->petAddExp(pet, static_cast<float>(GameData::getPetExpNeeded(record->getPetLevelByPetIndex(pet))));
    }
};

TEST_F(PetPanels, LevelUpToFourStepsFromThreeAndEightToFourAndNine) {
    raisePet(1, 4);
    // create() without an index takes the pet from the level data, so this has to be set first.
    level()->setCurrentPetIndex(1);
    PetUpdateLayer* panelShown = open(PetUpdateLayer::create());
    EXPECT_EQ(panelShown->getPetIndex(), 1);
    EXPECT_TRUE(has(takeEffects(), "sound/sound_star.wav"));
    EXPECT_EQ(panelShown->getLevelFrom()->getString(), "3 -> ");
    // The number on the right starts at the old value and changes once the bar has filled.
    EXPECT_EQ(panelShown->getLevelNumber()->getString(), "3");
    EXPECT_EQ(panelShown->getStrengthFrom()->getString(), "8 -> ");
    EXPECT_EQ(panelShown->getStrengthNumber()->getString(), "8");
    EXPECT_EQ(countSpritesShowing(panelShown, "pet1_wait_0.png"), 1);

    // A little past the filling time, so the last step has surely run.
    game.advance(PetUpdateLayer::kFillSeconds + 0.02);
    EXPECT_FLOAT_EQ(panelShown->getProgressBar()->getPercentage(), 100);
    EXPECT_EQ(panelShown->getLevelNumber()->getString(), "4");
    EXPECT_EQ(panelShown->getStrengthNumber()->getString(), std::to_string(GameData::getInstance()->getPetMaxPhysicalByPetIndex(1)));
    // Checked against the record and as a plain number, so a wrong table in the record would show
    // as well.
    EXPECT_EQ(panelShown->getStrengthNumber()->getString(), "9");
    EXPECT_EQ(panelShown->getLevelFrom()->getString(), "3 -> ") << "the old values stay on the left";

    // Brackets the closing time. The panel is still there 0.08 s before filling and showing times
    // have both passed, and gone 0.12 s after.
    game.advance(PetUpdateLayer::kShowSeconds - 0.1);
    EXPECT_NE(panel(), nullptr);
    game.advance(0.2);
    EXPECT_EQ(panel(), nullptr) << "the panel goes by itself";
}

TEST_F(PetPanels, LevelUpPanelClosesOnAnyTapOrTheBackKeyAndGivesItsSheetBack) {
    raisePet(0, 2);
    // The second round also shows that the sheet can be loaded again after it was given back.
    for (bool byBackKey : {false, true}) {
        open(PetUpdateLayer::create(0));
        // One user while the panel is open and none after it closed: a count that stayed at 1
        // would keep the sheet in memory.
        EXPECT_EQ(ScreenHarness::users("common/pet_update.plist"), 1);
        if (byBackKey)
            game.pressBack();
        else
            game.tap(eng::Vec2(20, 20));
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(ScreenHarness::users("common/pet_update.plist"), 0);
    }
    EXPECT_EQ(pauses, 0);
    // A pet index of 4 is refused with null instead of a panel.
    EXPECT_EQ(PetUpdateLayer::create(4), nullptr);
}

TEST_F(PetPanels, SkillCardStaysForTouchesInsideAndClosesOutsideOrOnBack) {
    auto card = PetSkillPanel::create(3);
    ASSERT_NE(card, nullptr);
    card->setPosition(375, 400);
    PetSkillPanel* shown = open(card, TAG_TOP_PANEL, Z_TOP_PANEL);
    EXPECT_EQ(shown->getNameLabel()->getString(), textOf("pet_skill_name_3"));
    EXPECT_EQ(shown->getInfoLabel()->getString(), textOf("pet_skill_info3"));
    const eng::Rect rect = shown->getBackgroundRect();
    const eng::Rect info = shown->getInfoLabel()->getBoundingBox();
    const eng::Rect name = shown->getNameLabel()->getBoundingBox();
    // The text may take up 70 percent of the card's width; the half unit allows for rounding.
    EXPECT_LE(info.size.width, 0.7f * rect.size.width + 0.5f);
    // Two opposite corners are enough: if both lie in an upright rectangle, so does the whole box.
    EXPECT_TRUE(rect.containsPoint(info.origin) && rect.containsPoint({info.getMaxX(), info.getMaxY()}))
        << "the description stays on the card";
    // Heights grow upwards, so the top edge of the description must not pass the bottom edge of
    // the name.
    EXPECT_LE(info.getMaxY(), name.getMinY()) << "and below the skill's name";

    game.tap(eng::Vec2(375, 400));
    EXPECT_EQ(panel(TAG_TOP_PANEL), shown);
    game.touchDown(eng::Vec2(375, 400));
    game.touchUp(eng::Vec2(375, 1200)); // started inside, ended outside
    EXPECT_EQ(panel(TAG_TOP_PANEL), nullptr);

    // The card is placed after it was added, which works because open hands back the node that is
    // now in the scene.
    open(PetSkillPanel::create(0), TAG_TOP_PANEL, Z_TOP_PANEL)->setPosition(375, 400);
    game.pressBack();
    EXPECT_EQ(panel(TAG_TOP_PANEL), nullptr);
    EXPECT_EQ(pauses, 0);
    EXPECT_EQ(PetSkillPanel::create(-1), nullptr);
}

} // namespace
