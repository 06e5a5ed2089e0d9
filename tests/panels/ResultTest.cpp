// The result panel: its two faces, the numbers it shows and where its buttons lead.

#include "tests/panels/PanelFixture.h"

#include "engine/scene/ParticleSystem.h"
#include "panels/GameOverLayer.h"
#include "panels/PetUpdateLayer.h"
#include "ui/PanelTags.h"
#include "ui/PanelParts.h"

#include <algorithm>
#include <iterator>

namespace {

// The tests below share one path: finish() sets up the attempt and opens the panel, and the test
// then reads the labels, stars and buttons or taps one and looks at where it leads. Scores are
// computed from the level's own three-star score, so they stay right if that level's goal changes.
class Result : public PanelFixture {
protected:
    // Ends the level as the play screen does: a won level is recorded before the panel opens.
    GameOverLayer* finish(bool won, int score, int maxCombo = 0, int extraAward = 0) {
        level()->setScore(score);
        level()->setExtraAward(extraAward);
        // gotCombo() adds the last step itself: for a maxCombo of 3 the count is set to 2 and the
        // call brings it to 3, the number the panel then shows. With 0 the combo is left
        // untouched.
        if (maxCombo > 0) {
            level()->setComboCount(maxCombo - 1);
            level()->gotCombo();
        }
        level()->setIsLevelCleared(won);
        // This has to come before the panel is created, because the best score on the panel
        // includes the attempt just played. A loss is not recorded, so the level's stored score
        // stays as it was.
        if (won) GameData::getInstance()->levelCleared(level()->getLevel(), score, level()->getEarnedStarsCount());
        // Drops the sounds made so far, so that what a test takes afterwards comes from the panel.
        takeEffects();
        return open(GameOverLayer::create());
    }
    // Adding 2 before dividing by 3 rounds up: if three stars took 1000 points, this gives 2002 /
    // 3 = 667, while plain division would give 666 and fall just short of two thirds.
    // oneStarScore() does the same for one third, 1002 / 3 = 334.
    int twoStarScore() const { return (2 * level()->getScoreToEarnThreeStars() + 2) / 3; }
    int oneStarScore() const { return (level()->getScoreToEarnThreeStars() + 2) / 3; }
    static int particlesUnder(eng::Node* node) {
        int n = 0;
        // The comparison adds 1 for a particle system and 0 for another node. Only direct children
        // are looked at.
        for (const auto& child : node->getChildren()) n += dynamic_cast<eng::ParticleSystem*>(child.get()) != nullptr;
        return n;
    }
};

// Follows the stars on a clock: by 0.57 s the first has landed and the second is still flying, and
// by 0.72 s the second is down too. Taking the sounds at each stop also empties the list, so each
// check sees just the one star that landed since the last.
TEST_F(Result, AWinWithTwoStarsFliesTwoStarsInTurnAndShowsTheNumbers) {
    GameOverLayer* result = finish(true, twoStarScore(), 3, 450);
    EXPECT_TRUE(has(takeEffects(), "sound/sound_success.mp3"));
    ASSERT_EQ(result->getFlyingStars().size(), 2u);
    eng::Sprite* first = result->getFlyingStars()[0];
    eng::Sprite* second = result->getFlyingStars()[1];
    // The stars exist from the start but have no size until their flight begins.
    EXPECT_FLOAT_EQ(first->getScale(), 0);

    game.advance(0.15 + 0.4 + 0.02);
    const auto slot = [&](int i) { return PanelParts::at(result->getBackground(), GameOverLayer::kSlots[i].x, GameOverLayer::kSlots[i].y); };
    EXPECT_NEAR(first->getPositionX(), slot(0).x, 0.5f);
    EXPECT_NEAR(first->getPositionY(), slot(0).y, 0.5f);
    EXPECT_FLOAT_EQ(first->getScale(), 0.8f);
    // The landing size differs by slot, 0.8 for the first star and 1.0 for the second, so anything
    // under 1.0 means this one has not arrived.
    EXPECT_LT(second->getScale(), 1.0f) << "the second star is still on its way";
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sound/sound_star.wav"});
    EXPECT_EQ(particlesUnder(result->getBackground()), 1);

    game.advance(0.15);
    EXPECT_NEAR(second->getPositionX(), slot(1).x, 0.5f);
    EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"sound/sound_star.wav"});
    // The count is 3 and not 1 because the grey pictures stay in place when a coloured star lands
    // on them.
    EXPECT_EQ(countSpritesShowing(result, "gameover_gray_star.png"), 3) << "the third slot stays grey";

    // Levels are counted from 0 in the code and from 1 on the panel.
    EXPECT_EQ(result->getLevelLabel()->getString(), std::to_string(kTimeLevel + 1));
    EXPECT_EQ(result->getBestScoreLabel()->getString(), std::to_string(twoStarScore()));
    EXPECT_EQ(result->getScoreLabel()->getString(), std::to_string(twoStarScore()));
    EXPECT_EQ(result->getExtraAwardLabel()->getString(), "450");
    EXPECT_EQ(result->getMaxComboLabel()->getString(), "3");
    EXPECT_NE(result->getNextButton(), nullptr);
    EXPECT_EQ(game.host().count("showInterstitial"), 1);
}

TEST_F(Result, TheBestScoreStaysTheRecordsBest) {
    // An earlier, better result. finish() records the lower score after it, which must not replace
    // the 99999.
    GameData::getInstance()->levelCleared(kTimeLevel, 99999, 3);
    GameOverLayer* result = finish(true, oneStarScore());
    EXPECT_EQ(result->getBestScoreLabel()->getString(), "99999");
    EXPECT_EQ(result->getScoreLabel()->getString(), std::to_string(oneStarScore()));
}

TEST_F(Result, AWinWithoutStarsFliesNoneAndIsOtherwiseComplete) {
    GameOverLayer* result = finish(true, 0);
    // Longer than the 0.72 s in which two stars land, so a star that was wrongly sent off would
    // have been heard by now.
    game.advance(1);
    EXPECT_TRUE(result->getFlyingStars().empty());
    EXPECT_FALSE(has(takeEffects(), "sound/sound_star.wav"));
    EXPECT_EQ(result->getExtraAwardLabel()->getString(), "0");
    EXPECT_NE(result->getReplayButton(), nullptr);
    EXPECT_NE(result->getNextButton(), nullptr);
}

TEST_F(Result, TheComboRewardIsShownAndCreditedToThePetOfTheLevel) {
    struct Case {
        int maxCombo;
        int reward;
    };
    GameData* record = GameData::getInstance();
    record->activatePetByPetIndex(2);
    // Combos of 1, 5, 7 and 12 earn 0, 25, 40 and 50 experience; the reward does not simply grow
    // by a fixed amount per combo step.
    for (const Case& c : {Case{1, 0}, Case{5, 25}, Case{7, 40}, Case{12, 50}}) {
        level()->setLevel(kTimeLevel);
        level()->setCurrentPetIndex(2);
        // Experience adds up over the rounds, so each one is measured against its own starting
        // value. The check works as long as the 115 points of the whole table do not level the pet
        // up, because a level-up leaves only the surplus.
        const int before = record->getPetExpByPetIndex(2);
        GameOverLayer* result = finish(true, oneStarScore(), c.maxCombo);
        EXPECT_EQ(result->getComboRewardLabel()->getString(), std::to_string(c.reward) + "  " + textOf("info_exp"));
        EXPECT_EQ(record->getPetExpByPetIndex(2), before + c.reward) << c.maxCombo;
        // Takes the panel away so that the next round opens its own on a scene without it.
        result->removeFromParent();
    }
}

TEST_F(Result, WithoutAPetNoComboRewardIsShownOrCredited) {
    level()->setCurrentPetIndex(-1);
    GameOverLayer* result = finish(true, oneStarScore(), 7);
    EXPECT_EQ(result->getComboRewardLabel(), nullptr);
    const std::string caption = textOf("game_combo_reward");
    // Searches by the caption's text, since a null reward label alone would not show that the
    // caption beside it is gone as well.
    EXPECT_EQ(findNode<eng::Label>(result, [&](eng::Label* l) { return l->getString().find(caption) != std::string::npos; }),
              nullptr) << "no 'Combo reward' row without a pet";
    for (int pet = 0; pet < GameData::kPetCount; ++pet) EXPECT_EQ(GameData::getInstance()->getPetExpByPetIndex(pet), 0);
}

TEST_F(Result, WithoutThePetRowTheRowsDownToTheButtonsAreEvenlySpaced) {
    level()->setCurrentPetIndex(-1);
    GameOverLayer* result = finish(true, oneStarScore(), 3, 100);
    eng::Node* panel = result->getBackground();
    // The rows have different parents, the score label sitting inside its box, so each centre is
    // brought to world space and then into the panel's space before heights are compared.
    const auto heightOf = [&](const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return panel->convertToNodeSpace(node->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2))).y;
    };
    // Best score, the score box, best combo, the buttons: no wide empty band between any two.
    const float rows[] = {heightOf(result->getBestScoreLabel()), heightOf(result->getScoreLabel()->getParent()),
                          heightOf(result->getMaxComboLabel()), heightOf(result->getReplayButton())};
    // Start values that the first real gap replaces. Four rows give three gaps: 100, 110 and 125
    // would pass, since 125 is under 1.3 times 100, while a widest gap of 140 would fail.
    float narrowest = 1e9f, widest = 0;
    for (size_t i = 1; i < std::size(rows); ++i) {
        const float gap = rows[i - 1] - rows[i];
        EXPECT_GT(gap, 0) << "row " << i << " stands below the one before";
        narrowest = std::min(narrowest, gap);
        widest = std::max(widest, gap);
    }
    EXPECT_LT(widest, 1.3f * narrowest);
}

TEST_F(Result, AComboThatLevelsThePetUpOpensTheLevelUpPanelOverTheResult) {
    GameData* record = GameData::getInstance();
    record->activatePetByPetIndex(1);
    const int need = record->getPetExpNeeded(record->getPetLevelByPetIndex(1));
    // Leaves the pet 10 points short of the next level. The combo of 3 below brings 15, so the pet
    // passes the line by 5.
    record->petAddExp(1, static_cast<float>(need - 10));
    level()->setCurrentPetIndex(1);
    GameOverLayer* result = finish(true, oneStarScore(), 3); // 15 EXP: over the line
    EXPECT_EQ(record->getPetLevelByPetIndex(1), 2);
    game.runFrames(2);
    eng::Node* top = nullptr;
    // Runs through to the last child, which is the one drawn on top.
    for (const auto& child : game.scene()->getChildren()) top = child.get();
    auto* levelUp = dynamic_cast<PetUpdateLayer*>(top);
    ASSERT_NE(levelUp, nullptr) << "the level-up panel is the top-most";
    EXPECT_EQ(levelUp->getPetIndex(), 1);
    EXPECT_EQ(levelUp->getTag(), TAG_PANEL);

    game.pressBack();
    game.runFrames(1);
    EXPECT_EQ(findNode<PetUpdateLayer>(game.scene()), nullptr) << "back closes the celebration first";
    // One press of back closes one panel: the result is still on the scene underneath.
    EXPECT_EQ(result->getParent(), game.scene());
}

TEST_F(Result, ALossShowsTheScoreAndOnlyTryAgain) {
    GameOverLayer* result = finish(false, 320);
    EXPECT_TRUE(has(takeEffects(), "sound/sound_failure.mp3"));
    EXPECT_EQ(result->getScoreLabel()->getString(), "320");
    EXPECT_EQ(result->getNextButton(), nullptr);
    EXPECT_TRUE(result->getFlyingStars().empty());
    EXPECT_EQ(countSpritesShowing(result, "gameover_star.png"), 0);
    // Neither finish() nor the panel may write a lost attempt into the record.
    EXPECT_EQ(GameData::getInstance()->getLevelScoreByLevelIndex(kTimeLevel), 0);
    game.tapNode(result->getReplayButton());
    EXPECT_NE(briefingAfterLeaving(), nullptr) << "try again reopens the level's briefing";
}

TEST_F(Result, ReplayAfterAWinReopensTheSameLevel) {
    GameData::getInstance()->setCurrentLevel(kTimeLevel);
    game.tapNode(finish(true, oneStarScore())->getReplayButton());
    EXPECT_NE(briefingAfterLeaving(), nullptr);
    // Replay must not move the record on to the next level, although this one has just been won.
    EXPECT_EQ(GameData::getInstance()->getCurrentLevel(), kTimeLevel);
}

TEST_F(Result, NextLeadsToTheFollowingLevelButNotPastTheLast) {
    struct Case {
        int level;
        int currentAfter;
        bool briefing;
    };
    // After the last level Next stays on it and opens no briefing.
    for (const Case& c : {Case{68, 69, true}, Case{69, 69, false}, Case{kCountLevel, kCountLevel + 1, true}}) {
        // The round before ended on another screen, so each starts on an empty scene.
        game.runScene(eng::Scene::create());
        // The level is set both in the record and in the running attempt: finish() records the win
        // under the attempt's level, and the check below reads the record's.
        GameData::getInstance()->setCurrentLevel(c.level);
        level()->setLevel(c.level);
        game.tapNode(finish(true, oneStarScore())->getNextButton());
        EXPECT_EQ(briefingAfterLeaving() != nullptr, c.briefing) << c.level;
        EXPECT_EQ(GameData::getInstance()->getCurrentLevel(), c.currentAfter) << c.level;
    }
}

TEST_F(Result, CloseAndTheBackKeyLeaveForTheMapAndForgetTheAttempt) {
    for (bool byBackKey : {false, true}) {
        game.runScene(eng::Scene::create());
        auto bar = GameTopLayer::create(); // the back key's route in play
        game.scene()->addChild(bar);
        GameOverLayer* result = finish(true, oneStarScore());
        if (byBackKey)
            game.pressBack();
        else
            game.tapNode(result->getCloseButton());
        // finish() had set a one-star score, so 0 shows that leaving cleared it. Both ways out
        // have to do this.
        EXPECT_EQ(level()->getScore(), 0);
        EXPECT_EQ(briefingAfterLeaving(), nullptr);
    }
}

} // namespace
