// The level briefing: what it shows, choosing a pet, and starting — with a heart, or with
// none, when the hearts panel takes over.

#include "tests/screens/ScreenTestSupport.h"

#include "engine/render/TextureCache.h"
#include "gameplay/level/LevelData.h"
#include "kit/KivTextManager.h"
#include "progress/GameData.h"
#include "screens/GameScene.h"
#include "screens/HeartLayer.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/LoadingScene.h"
#include "screens/MapLayout.h"
#include "ui/PanelTags.h"

#include <gtest/gtest.h>

namespace {

// A player who has reached level index `highest`, with pets 0-2 unlocked and pet 3 not.
void playerAt(int highest) {
    // Index 5 in the fixture's `playerAt(5)` leaves levels 0 to 5 open. Pet 3 is deliberately left
    // out of the loop, because the test of a locked pet needs one.
    GameData* record = GameData::getInstance();
    record->setHighestUnlockedLevel(highest);
    record->setHasPlayedUnlockLevelAnimation(true);
    for (int pet = 0; pet < 3; ++pet) record->activatePetByPetIndex(pet);
}

// Goes through the map as a player would. The scroll comes first so that the level's button is on
// screen, and a frame runs before the tap lands on it. `level` is an index from 0, one less than
// the number shown. Callers check the result for null where the panel might not have opened.
LevelConfirmLayer* openBriefing(ScreenHarness& game, int level) {
    ChooseLevelLayer* map = game.map();
    map->getScrollView()->jumpToPercentVertical(MapLayout::scrollPercentForLevel(level));
    game.runFrames(1);
    game.tapNode(map->getLevelButton(level)->getButton());
    return game.panel<LevelConfirmLayer>(TAG_PANEL);
}

// The tag is the pet's index. Other nodes in the strip may carry the same small number, so only
// one wider than 100 counts as the frame.
eng::Node* petFrame(LevelConfirmLayer* briefing, int pet) {
    return findNode<eng::Node>(briefing->getPetStrip(),
                               [pet](eng::Node* n) { return n->getTag() == pet && n->getParent() != nullptr &&
                                                            n->getContentSize().width > 100; });
}

void tapPet(ScreenHarness& game, LevelConfirmLayer* briefing, int pet) { game.tapNode(petFrame(briefing, pet)); }

// Each test gets its own harness, launched, with the tutorial off and the map showing. A test that
// changes what the map depends on has to call `showMap()` again, since `SetUp` has already shown
// it once.
class Briefing : public ::testing::Test {
protected:
    void SetUp() override {
        game.launch();
        ScreenHarness::tutorialOff();
        playerAt(5);
        game.showMap();
    }
    ScreenHarness game;
};

TEST_F(Briefing, ShowsTheLevelsNumberStarsAndGoals) {
    GameData::getInstance()->levelCleared(2, 900, 2);
    game.showMap();
    LevelConfirmLayer* briefing = openBriefing(game, 2);
    ASSERT_NE(briefing, nullptr);
    // The gray stars stay beneath the earned ones, so a result of two stars gives 2 and 3 here,
    // not 2 and 1.
    EXPECT_EQ(countSpritesShowing(briefing->getBackground(), "star.png"), 2);
    EXPECT_EQ(countSpritesShowing(briefing->getBackground(), "gray_star.png"), 3);

    // The level number is recognised by its character-map font, which needs no accessor on the
    // panel. Level index 2 reads "3".
    auto* number = findNode<eng::Label>(briefing, [](eng::Label* l) { return l->isCharMap(); });
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getString(), "3");
    const std::string goal = KivTextManager::getStringByName(
        "info_mode_" + std::to_string(LevelData::getInstance()->getLevelRequirement()));
    // An empty goal would also match a label without text, so it is ruled out before the search
    // below.
    EXPECT_FALSE(goal.empty());
    EXPECT_NE(findNode<eng::Label>(briefing, [&](eng::Label* l) { return l->getString() == goal; }), nullptr);
    const std::string score = std::to_string(LevelData::getInstance()->getMinimunScore());
    EXPECT_NE(findNode<eng::Label>(briefing, [&](eng::Label* l) { return l->getString() == score; }), nullptr);
}

TEST_F(Briefing, ChoosingAPetMovesTheMarkerAndTappingItAgainChoosesNone) {
    LevelConfirmLayer* briefing = openBriefing(game, 0);
    ASSERT_NE(briefing, nullptr);
    // -1 stands for no pet chosen.
    EXPECT_EQ(LevelData::getInstance()->getCurrentPetIndex(), -1);

    tapPet(game, briefing, 1);
    EXPECT_EQ(LevelData::getInstance()->getCurrentPetIndex(), 1);
    ASSERT_NE(briefing->getChoiceMarker(), nullptr);
    EXPECT_TRUE(briefing->getChoiceMarker()->isVisible());
    // Kept from before the next tap: the pets run from left to right, so choosing pet 2 must give
    // a larger x than this.
    const float atPet1 = briefing->getChoiceMarker()->getPositionX();

    tapPet(game, briefing, 2);
    EXPECT_EQ(LevelData::getInstance()->getCurrentPetIndex(), 2);
    EXPECT_GT(briefing->getChoiceMarker()->getPositionX(), atPet1);

    // The second tap on the chosen pet takes the choice from 2 back to -1. The marker is hidden
    // but still exists, so it can be asked for its visibility afterwards.
    tapPet(game, briefing, 2);
    EXPECT_EQ(LevelData::getInstance()->getCurrentPetIndex(), -1);
    EXPECT_FALSE(briefing->getChoiceMarker()->isVisible());

    tapPet(game, briefing, 3);
    EXPECT_EQ(LevelData::getInstance()->getCurrentPetIndex(), -1) << "a locked pet cannot be chosen";
    EXPECT_FALSE(briefing->getChoiceMarker()->isVisible());
    // The count runs over the whole test, so a total of 1 also shows that the three taps on
    // unlocked pets above raised no toast.
    ASSERT_EQ(game.host().count("showToast"), 1) << "but the tap says how it joins";
    const std::string tip = game.host().lastToast();
    EXPECT_NE(tip.find(KivTextManager::getStringByName("pet_name3")), std::string::npos) << tip;
    EXPECT_NE(tip.find("50"), std::string::npos) << tip;
}

TEST_F(Briefing, TheChoiceTickLeavesThePetsStrengthReadable) {
    LevelConfirmLayer* briefing = openBriefing(game, 0);
    ASSERT_NE(briefing, nullptr);
    tapPet(game, briefing, 1);
    eng::Node* pet = petFrame(briefing, 1);
    // A pet that has not been used yet has 5 of 5 strength, so its label can be found by that text
    // inside the pet's own frame.
    auto* strength = findNode<eng::Label>(pet, [](eng::Label* l) { return l->getString() == "5/5"; });
    ASSERT_NE(strength, nullptr);
    const eng::Rect tick = ScreenHarness::boxOnScreen(briefing->getChoiceMarker());
    const eng::Rect label = ScreenHarness::boxOnScreen(strength);
    EXPECT_FALSE(tick.intersectsRect(label)) << "tick and 5/5 overlap";
    // Only the centre of the tick has to lie on the pet, worked out as its origin plus half its
    // size. Its edges may stick out, as long as they stay off the strength label.
    EXPECT_TRUE(ScreenHarness::boxOnScreen(pet).containsPoint(tick.origin + eng::Vec2(tick.size.width / 2, tick.size.height / 2))) << "tick on its pet";
}

TEST_F(Briefing, SaysTheLevelsModeBesideTheGoal) {
    // `SetUp` stopped at level index 5, but the loop goes up to index 11, so the record is moved
    // on before the map is shown again.
    playerAt(11);
    // Level 1 counts bubbles, level 8 has a time limit, level 12 comes down.
    for (const int level : {0, 7, 11}) {
        game.showMap();
        LevelConfirmLayer* briefing = openBriefing(game, level);
        ASSERT_NE(briefing, nullptr) << "level " << level + 1;
        const std::string mode = LevelConfirmLayer::modeText();
        ASSERT_FALSE(mode.empty()) << "level " << level + 1;
        // Index 0 must name its number of bubbles, read from the level that the briefing has just
        // opened. Index 7 must carry the unit of its time limit. Index 11 is compared with its
        // exact text after the loop.
        const std::string mustContain =
            level == 0 ? std::to_string(LevelData::getInstance()->getBulletLeftCount()) : level == 7 ? "s" : "";
        EXPECT_NE(mode.find(mustContain), std::string::npos) << mode;
        EXPECT_NE(findNode<eng::Label>(briefing, [&](eng::Label* l) { return l->getString() == mode; }), nullptr);
    }
    // `modeText()` takes no level and describes the current one, so this holds only while index 11
    // is the last entry in the loop's list.
    EXPECT_EQ(LevelConfirmLayer::modeText(), KivTextManager::getStringByName("info_type_3"));
}

TEST_F(Briefing, OnceTheHeartIsSpentCloseAndBackWaitAndTheLevelStarts) {
    LevelConfirmLayer* briefing = openBriefing(game, 0);
    ASSERT_NE(briefing, nullptr);
    tapPet(game, briefing, 0);
    game.tapNode(briefing->getStartButton());
    // 0.2 s after the tap the heart is still in flight. The close button and the back key are
    // tried at this point, when the heart is already paid.
    game.advance(0.2);
    game.tapNode(briefing->getCloseButton());
    game.pressBack();
    EXPECT_EQ(game.panel<LevelConfirmLayer>(TAG_PANEL), briefing) << "the flight goes on";
    // Together with the 0.2 s above this makes 0.8 s, past the 0.7 s that flight and rest take, so
    // the loading screen must have replaced the map by now.
    game.advance(0.6);
    ASSERT_NE(dynamic_cast<LoadingScene*>(game.scene()), nullptr) << "the spent heart buys the level";
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 8u);
    EXPECT_EQ(LevelData::getInstance()->getCurrentPetIndex(), 0);
}

TEST_F(Briefing, StartSpendsAHeartAndThePetsStrengthThenLoadsPlay) {
    LevelConfirmLayer* briefing = openBriefing(game, 0);
    ASSERT_NE(briefing, nullptr);
    tapPet(game, briefing, 2);
    GameData* record = GameData::getInstance();
    game.tapNode(briefing->getStartButton());
    // Checked without letting any time pass: the heart (9 to 8) and the strength of the chosen pet
    // (5 to 4) are spent by the tap itself, not when the flight ends. Pet 0 was not chosen and
    // keeps its 5.
    EXPECT_EQ(record->getPlayerHeart(), 8u);
    EXPECT_EQ(record->getPetPhysicalByPetIdnex(2), 4);
    EXPECT_EQ(record->getPetPhysicalByPetIdnex(0), 5);
    EXPECT_EQ(game.host().count("loadInterstitial"), 1);
    EXPECT_FALSE(briefing->getStartButton()->isEnabled());
    game.tapNode(briefing->getStartButton());
    EXPECT_EQ(record->getPlayerHeart(), 8u) << "no second start";

    // The heart flies for 0.5 s and rests 0.2 s, then the loading screen runs its second.
    game.advance(0.6);
    EXPECT_EQ(dynamic_cast<LoadingScene*>(game.scene()), nullptr);
    // 0.6 s was too early for the change of scene; 0.8 s in total is past 0.7 s.
    game.advance(0.2);
    ASSERT_NE(dynamic_cast<LoadingScene*>(game.scene()), nullptr);
    game.advance(1.05);
    ASSERT_NE(dynamic_cast<GameScene*>(game.scene()), nullptr);
    // Play must hold its own sheet and that of the chosen pet exactly once each. The sheets of the
    // map, the loading screen and the pet left behind must have no user any more, or they would
    // stay in memory during play.
    EXPECT_EQ(ScreenHarness::users("game/game.plist"), 1);
    EXPECT_EQ(ScreenHarness::users("pets/pet2.plist"), 1);
    EXPECT_EQ(ScreenHarness::users("pets/pet0.plist"), 0);
    EXPECT_EQ(ScreenHarness::users("level/level.plist"), 0);
    EXPECT_EQ(ScreenHarness::users("loading/loading.plist"), 0);
}

TEST_F(Briefing, APetWithNoStrengthLeftStillComesAlong) {
    GameData* record = GameData::getInstance();
    // Five reductions bring pet 0 from 5 down to 0. Starting with it must leave the strength at 0
    // rather than take it below, and must still keep the pet chosen.
    for (int i = 0; i < 5; ++i) record->reducePetsPhysicalByPetIndex(0);
    LevelConfirmLayer* briefing = openBriefing(game, 0);
    tapPet(game, briefing, 0);
    game.tapNode(briefing->getStartButton());
    EXPECT_EQ(record->getPetPhysicalByPetIdnex(0), 0);
    EXPECT_EQ(record->getPlayerHeart(), 8u);
    EXPECT_EQ(LevelData::getInstance()->getCurrentPetIndex(), 0);
}

TEST_F(Briefing, WithoutAHeartTheHeartsPanelOpensAndCountsDownToFull) {
    GameData* record = GameData::getInstance();
    for (int i = 0; i < 9; ++i) record->consumeOneHeart();
    ASSERT_EQ(record->getPlayerHeart(), 0u);
    LevelConfirmLayer* briefing = openBriefing(game, 0);
    game.tapNode(briefing->getStartButton());

    auto* hearts = game.panel<HeartLayer>(TAG_PANEL);
    ASSERT_NE(hearts, nullptr);
    // No heart was spent, so the button must not stay disabled as it does after a real start. The
    // end of this test taps it again.
    EXPECT_TRUE(briefing->getStartButton()->isEnabled());
    EXPECT_EQ(briefing->getParent(), game.scene()) << "the briefing stays open beneath";
    // Nine missing hearts at 180 s each make 1620 s, or 27 minutes. At 15 coins each they cost
    // 135.
    EXPECT_EQ(hearts->getCountdownLabel()->getString(), "0:27:00");
    EXPECT_EQ(hearts->getPriceLabel()->getString(), "135");
    EXPECT_EQ(hearts->getHeartsLabel()->getString(), "0/9");
    EXPECT_FALSE(hearts->getContinueButton()->isVisible());

    // Only the clock jumps, and the single frame lets the panel catch up with it. Of 1620 s, 20
    // remain; 1600 / 180 gives 8 whole hearts.
    game.clock().advance(1600);
    game.runFrames(1);
    EXPECT_EQ(hearts->getCountdownLabel()->getString(), "0:00:20");
    EXPECT_EQ(hearts->getHeartsLabel()->getString(), "8/9");
    // The last 20 s run frame by frame, with 0.1 s to spare, and bring the ninth heart. The open
    // panel then swaps its parts by hiding some and showing others.
    game.advance(20.1);
    EXPECT_EQ(hearts->getHeartsLabel()->getString(), "9/9");
    EXPECT_FALSE(hearts->getCountdownLabel()->isVisible());
    EXPECT_TRUE(hearts->getContinueButton()->isVisible());
    EXPECT_FALSE(hearts->getFillUpButton()->isVisible());
    EXPECT_EQ(hearts->getInfoLabel()->getString(), KivTextManager::getStringByName("energy_full_str"));

    // Back closes the panel on top first, then the briefing.
    game.pressBack();
    EXPECT_EQ(game.panel<HeartLayer>(TAG_PANEL), nullptr);
    EXPECT_EQ(game.panel<LevelConfirmLayer>(TAG_PANEL), briefing);
    // The same briefing now starts the level with the hearts gained meanwhile, 9 to 8.
    game.tapNode(briefing->getStartButton());
    EXPECT_EQ(record->getPlayerHeart(), 8u);
}

TEST_F(Briefing, CloseRemovesThePanelAndItsBackgroundPicture) {
    LevelConfirmLayer* briefing = openBriefing(game, 0);
    ASSERT_NE(briefing, nullptr);
    EXPECT_TRUE(eng::TextureCache::getInstance()->hasTexture(LevelConfirmLayer::kBackground));
    game.tapNode(briefing->getCloseButton());
    // Nothing at all may be left under the tag. The large background picture has to leave the
    // texture cache with the panel, and closing costs no heart.
    EXPECT_EQ(game.panel(TAG_PANEL), nullptr);
    EXPECT_FALSE(eng::TextureCache::getInstance()->hasTexture(LevelConfirmLayer::kBackground));
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 9u);
}

} // namespace

// A plain test without the fixture, because every wait needs a fresh game: the harness is built
// and destroyed inside the loop. The trace names the wait that failed.
TEST(BriefingAfterHearts, PlayAnswersRightAfterContinueClosesTheFullHeartsPanel) {
    for (double wait : {0.1, 0.4, 0.6, 0.7, 0.8, 1.0, 1.5}) {
        SCOPED_TRACE(testing::Message() << "Play tapped " << wait << " s after Continue");
        ScreenHarness game;
        game.launch();
        ScreenHarness::tutorialOff();
        playerAt(5);
        game.showMap();
        GameData* record = GameData::getInstance();
        for (int i = 0; i < 9; ++i) record->consumeOneHeart();
        // Filling nine hearts costs 135 coins, so 500 more cover it whatever the record starts
        // with.
        record->addMoney(500);
        LevelConfirmLayer* briefing = openBriefing(game, 0);
        ASSERT_NE(briefing, nullptr);
        game.tapNode(briefing->getStartButton());
        auto* hearts = game.panel<HeartLayer>(TAG_PANEL);
        ASSERT_NE(hearts, nullptr);
        game.tapNode(hearts->getFillUpButton());
        // The panel notices the full hearts on its next frame, not within the tap, so Continue
        // shows only after this.
        game.runFrames(1);
        ASSERT_TRUE(hearts->getContinueButton()->isVisible());
        game.advance(0.5);
        game.tapNode(hearts->getContinueButton());
        ASSERT_EQ(game.panel<HeartLayer>(TAG_PANEL), nullptr);
        game.advance(wait);
        game.tapNode(briefing->getStartButton());
        // Filled up to 9, a Play that answers leaves 8; 9 would mean that the tap was lost.
        EXPECT_EQ(record->getPlayerHeart(), 8u) << "Play did nothing";
    }
}
