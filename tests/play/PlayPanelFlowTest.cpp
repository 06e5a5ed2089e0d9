/*
 * Checks how panels interrupt play and how play resumes or ends after them. An open offer or pause
 * stops the layer's loop, and with it the clock; a purchase, an advertisement or a second back key
 * starts it again, while declining leads to the result. Panels are found through panel() and told
 * apart by dynamic_cast, so a wrong panel shows up as null. Button taps go through tapItem, which
 * also runs the frame that lets the change take effect.
 */
#include "PlayFixture.h"

#include "engine/scene/Scene.h"
#include "panels/BubbleUpLayer.h"
#include "panels/GameOverLayer.h"
#include "panels/PauseLayer.h"
#include "panels/PetUpdateLayer.h"
#include "panels/TimeUpLayer.h"
#include "progress/GameData.h"
#include "screens/GameScene.h"

namespace {

class PlayPanelFlowTest : public PlayFixture {
protected:
    void tapItem(eng::MenuItem* item) {
        // A failed ASSERT leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(item, nullptr);
        // The item's own origin in anchor space is its anchor point, so the tap lands there
        // wherever the panel has placed it.
        harness.tap(item->convertToWorldSpaceAR(eng::Vec2::ZERO));
        harness.runFrames(1);
    }
    // Plays the one-bubble level's only shot and waits for the bubble offer.
    BubbleUpLayer* runOutOfBubbles() {
        play("count_lose");
        shootAtCell(0, 4);
        runUntil([&] { return panel() != nullptr; }, 3);
        // Null when no panel came up or a different one did, which is why callers assert on the
        // result first.
        return dynamic_cast<BubbleUpLayer*>(panel());
    }
    int coins() const { return GameData::getInstance()->getPlayerMoney(); }
};

TEST_F(PlayPanelFlowTest, OutOfBubblesTheOfferStopsPlayAndCoinsBuyTwoFreshBubbles) {
    BubbleUpLayer* offer = runOutOfBubbles();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(layer->isLoopScheduled());
    // The launcher is empty during the offer, so both bubbles checked after the purchase are new
    // ones.
    EXPECT_TRUE(layer->getLauncherQueue().empty());
    const int before = coins();
    tapItem(offer->getCoinButton());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(coins(), before - 50);
    // The level had one bubble and it was shot, so the count goes from 0 to 6.
    EXPECT_EQ(level()->getBulletLeftCount(), 6) << "coins buy six bubbles, like the advertisement";
    EXPECT_EQ(layer->getGameState(), GAME_STATE_PLAYING);
    EXPECT_TRUE(layer->isLoopScheduled());
    ASSERT_EQ(layer->getLauncherQueue().size(), 2u);
    EXPECT_EQ(layer->getLauncherQueue()[0]->getPosition(), layer->getLauncherPoint());
    EXPECT_EQ(layer->getLauncherQueue()[1]->getPosition(), layer->getPassPoint());
    EXPECT_TRUE(layer->getIsReadyToShoot());
    shootAtCell(0, 4);
    EXPECT_EQ(level()->getBulletLeftCount(), 5) << "play goes on with the bought bubbles";
}

TEST_F(PlayPanelFlowTest, AnAdvertisementGivesTheBubblesToo) {
    // The host's answer is set in advance, because the advertisement is requested during the tap
    // on its button.
    harness.host().setInterstitialResult(true);
    BubbleUpLayer* offer = runOutOfBubbles();
    ASSERT_NE(offer, nullptr);
    const int before = coins();
    tapItem(offer->getAdButton());
    // This way pays with the advertisement, so the coins stay as they were.
    EXPECT_EQ(coins(), before);
    EXPECT_EQ(level()->getBulletLeftCount(), 6);
    EXPECT_TRUE(level()->getHasGotBubbleByWatchAd());
    EXPECT_EQ(layer->getGameState(), GAME_STATE_PLAYING);
    EXPECT_EQ(layer->getLauncherQueue().size(), 2u);
}

TEST_F(PlayPanelFlowTest, DecliningTheOfferWithTheBackKeyEndsTheLevelOnTheFailureView) {
    ASSERT_NE(runOutOfBubbles(), nullptr);
    harness.pressBack();
    // Gives the result panel a frame to take the offer's place.
    harness.runFrames(1);
    auto* result = dynamic_cast<GameOverLayer*>(panel());
    ASSERT_NE(result, nullptr);
    // Only the success view has a next button, so its absence tells the two views apart.
    EXPECT_EQ(result->getNextButton(), nullptr) << "the failure view";
    EXPECT_EQ(layer->getGameState(), GAME_STATE_RESULT);
    EXPECT_FALSE(level()->getIsLevelCleared());
}

TEST_F(PlayPanelFlowTest, OutOfTimeCoinsBuyThirtySecondsAndTheClockRunsAgain) {
    play("time_lose");
    ASSERT_TRUE(runUntil([&] { return panel() != nullptr; }, 5));
    auto* offer = dynamic_cast<TimeUpLayer*>(panel());
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(layer->isLoopScheduled());
    tapItem(offer->getCoinButton());
    EXPECT_EQ(level()->getRemainSeconds(), 30);
    EXPECT_EQ(layer->getCounterLabel()->getString(), "30");
    EXPECT_TRUE(layer->isLoopScheduled());
    // Slightly over two seconds, so the second tick has surely happened and the third has not: 30
    // becomes 28.
    harness.advance(2.05);
    EXPECT_EQ(level()->getRemainSeconds(), 28);
}

TEST_F(PlayPanelFlowTest, TheBackKeyPausesTheClockAndPressedAgainContinues) {
    play("time_win");
    harness.advance(1.05);
    // The level starts with 10 seconds, and one tick leaves 9.
    ASSERT_EQ(level()->getRemainSeconds(), 9) << "one second off per second of play";
    harness.pressBack();
    ASSERT_NE(dynamic_cast<PauseLayer*>(panel()), nullptr);
    EXPECT_FALSE(layer->isLoopScheduled());
    harness.advance(3);
    EXPECT_EQ(level()->getRemainSeconds(), 9) << "the clock stands while paused";
    harness.pressBack();
    harness.runFrames(1);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(layer->isLoopScheduled());
    // Even with the fraction of a second left from before the pause, this makes just one more
    // tick, from 9 to 8.
    harness.advance(1.05);
    EXPECT_EQ(level()->getRemainSeconds(), 8);
}

TEST_F(PlayPanelFlowTest, RestartAndLeaveFromThePauseLeaveThePlayScene) {
    // Both ways out run in the same harness, so the second round also starts a level after the
    // scene has been left once.
    for (bool restart : {true, false}) {
        play("wide");
        harness.pressBack();
        auto* pause = dynamic_cast<PauseLayer*>(panel());
        ASSERT_NE(pause, nullptr);
        tapItem(restart ? pause->getRestartButton() : pause->getLeaveButton());
        // The scene change needs frames to take effect before the running scene is examined.
        harness.runFrames(2);
        EXPECT_EQ(dynamic_cast<GameScene*>(harness.runningScene()), nullptr) << (restart ? "restart" : "leave");
        EXPECT_EQ(GameData::getInstance()->getLevelScoreByLevelIndex(kLevelIndex), 0) << "nothing recorded";
    }
}

TEST_F(PlayPanelFlowTest, ThePropBarSwitchesAimingAndDoubleScoreAndLoadsTheLightning) {
    GameData* record = GameData::getInstance();
    for (int prop = 0; prop < 3; ++prop) record->addOnePropCountByPropIndex(prop);
    // Stocks are read after the additions, so the checks compare differences and not absolute
    // counts.
    const int aiming = record->getPropCountByPropIndex(1), lightning = record->getPropCountByPropIndex(0);
    GameLayer* game = play("count_win");
    harness.tap(eng::Vec2(0.9f * 750, 0.25f * 1334));
    // Pressed again on purpose: a prop that is already active must not be charged twice.
    harness.tap(eng::Vec2(0.9f * 750, 0.25f * 1334));
    EXPECT_TRUE(level()->getHasActivatedAimingProp());
    EXPECT_EQ(record->getPropCountByPropIndex(1), aiming - 1) << "a second press costs nothing";
    harness.tap(eng::Vec2(0.9f * 750, 0.35f * 1334));
    EXPECT_TRUE(level()->getHasActivatedDoubleProp());
    harness.tap(eng::Vec2(0.9f * 750, 0.15f * 1334));
    EXPECT_EQ(game->getLauncherQueue()[0]->getBubbleIndex(), BUBBLE_KIND_THUNDER);
    EXPECT_EQ(record->getPropCountByPropIndex(0), lightning - 1);

    // The finger stays down for the check, since the guide line exists only during an aim; the
    // release below fires the thunder bubble.
    harness.touchDown(cellPoint(0, 3));
    EXPECT_FALSE(game->getGuideDots().empty()) << "the aiming prop shows the guide line";
    harness.touchUp(cellPoint(0, 3));
    // The states are compared by order, so the wait also ends if the level has already moved past
    // this one.
    ASSERT_TRUE(runUntil([&] { return game->getGameState() >= GAME_STATE_SPRAYED; }, 3));
    // All six bubbles are left, worth 150 each, which makes 900; had the thunder shot used one, it
    // would be 750.
    EXPECT_EQ(level()->getExtraAward(), 6 * 150) << "the thunder shot used no bubble";
}

TEST_F(PlayPanelFlowTest, AWonLevelEndsOnTheSuccessViewWithItsScore) {
    GameLayer* game = play("count_win");
    shootAtCell(0, 2);
    ASSERT_TRUE(runUntil([&] { return game->getGameState() == GAME_STATE_RESULT; }, 10));
    auto* result = dynamic_cast<GameOverLayer*>(panel());
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result->getNextButton(), nullptr) << "the success view";
    ASSERT_NE(result->getScoreLabel(), nullptr);
    // Searches for the number within the text, so any wording around the score does not matter.
    EXPECT_NE(result->getScoreLabel()->getString().find(std::to_string(level()->getScore())), std::string::npos)
        << result->getScoreLabel()->getString();
}

TEST_F(PlayPanelFlowTest, AFruitThatLevelsThePetUpOpensTheUpgradePanelDuringPlay) {
    GameData* record = GameData::getInstance();
    record->activatePetByPetIndex(0);
    // Puts the pet 50 short of the next level, so the single fruit is enough to raise it.
    record->petAddExp(0, static_cast<float>(GameData::getPetExpNeeded(record->getPetLevelByPetIndex(0)) - 50));
    GameLayer* game = play("fruit", 0);
    shootAtCell(0, 2);
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<PetUpdateLayer*>(panel()) != nullptr; }, 4));
    // The upgrade panel has to appear before the level reaches its result, where another panel
    // would be shown.
    EXPECT_LE(game->getGameState(), GAME_STATE_SPRAYED);
}

} // namespace
