// The panels inside a real level, opened by the play screen and driven like a player would,
// with pictures of each over the play screen for review (<build>/panels-shots/).

#include "tests/panels/PanelFixture.h"

#include "play/GameLayer.h"
#include "bot/PlaySession.h"
#include "panels/BubbleUpLayer.h"
#include "panels/GameOverLayer.h"
#include "panels/GamePropLayer.h"
#include "panels/PauseLayer.h"
#include "ui/PetSkillPanel.h"
#include "panels/PetUpdateLayer.h"
#include "panels/PurchasePropLayer.h"
#include "panels/TimeUpLayer.h"

namespace {

// Plays real levels and lets the play screen open most of the panels itself. play() has to come
// first, because it sets the layer that the bar finders and the tests read. A test then pushes the
// level to its limit through LevelData, waits for the panel in its slot and answers it with a tap
// or the back key; whether the loop is scheduled, the coins and the remaining seconds or bubbles
// show the outcome. The picture test differs: it fills in the level and the record by hand and
// opens its panels directly.
class PlayFlow : public PanelFixture {
protected:
    // Waits for both the playing state and a loaded launcher, since a test may shoot at once. A
    // level that never gets ready is recorded as a failure but still returned; null means that it
    // did not open.
    GameLayer* play(int levelIndex, int pet = -1) {
        layer = PlaySession::open(game, levelIndex, pet, 11);
        EXPECT_NE(layer, nullptr);
        if (!layer) return nullptr;
        const bool ready = game.advanceUntil(
            [this] { return layer->getGameState() == GAME_STATE_PLAYING && layer->getIsReadyToShoot(); }, 6);
        EXPECT_TRUE(ready) << "the level never became playable";
        return layer;
    }
    // Looks the panel up again after the wait, so running out of time gives null and the caller
    // must check for it.
    template <class T>
    T* waitForPanel(double seconds) {
        game.advanceUntil([this] { return panel<T>() != nullptr; }, seconds);
        return panel<T>();
    }
    // Searches the played level's own tree; the fixture's topBar member is not the bar meant here.
    GameTopLayer* topBarOf() const { return findNode<GameTopLayer>(layer); }
    GamePropLayer* propBarOf() const { return findNode<GamePropLayer>(layer); }

    GameLayer* layer = nullptr;
};

TEST_F(PlayFlow, BackKeyPausesTheLevelAndAgainContinuesIt) {
    ASSERT_NE(play(kTimeLevel), nullptr);
    const eng::Vec2 besideThePanel(8, 1100);
    // Measured before the pause as the reference. A brightness of 600, for instance, must fall
    // below 400 once the panel is up.
    const int bright = brightnessAt(besideThePanel);
    game.pressBack();
    PauseLayer* pause = panel<PauseLayer>();
    EXPECT_LT(brightnessAt(besideThePanel), bright * 2 / 3) << "the play screen is dimmed under the panel";
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(layer->isLoopScheduled());
    const int seconds = level()->getRemainSeconds();
    game.advance(3);
    EXPECT_EQ(level()->getRemainSeconds(), seconds) << "no time passes while paused";
    shoot("pause.png");
    game.pressBack();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(layer->isLoopScheduled());
    // Slightly more than two seconds, so a count kept in whole seconds has room to drop.
    game.advance(2.1);
    EXPECT_LT(level()->getRemainSeconds(), seconds);
}

TEST_F(PlayFlow, TimeRunsOutBoughtOnceWithCoinsThenDeclinedEndsAsALoss) {
    ASSERT_NE(play(kTimeLevel), nullptr);
    // The first purchase takes 50 of the 60 coins, and the 10 left are too few for a second.
    setCoins(60);
    // Leaves one second, so that the level's own clock runs out and opens the offer.
    level()->reduceTime(level()->getRemainSeconds() - 1);
    TimeUpLayer* offer = waitForPanel<TimeUpLayer>(3);
    ASSERT_NE(offer, nullptr) << "the time offer opens when the seconds are gone";
    shoot("time_up.png");
    game.tapNode(offer->getCoinButton());
    EXPECT_EQ(coins(), 10);
    EXPECT_EQ(level()->getRemainSeconds(), TimeUpLayer::kSecondsBought);
    EXPECT_TRUE(layer->isLoopScheduled());

    level()->reduceTime(level()->getRemainSeconds() - 1);
    offer = waitForPanel<TimeUpLayer>(3);
    ASSERT_NE(offer, nullptr);
    game.tapNode(offer->getCoinButton());
    EXPECT_EQ(panel<TimeUpLayer>(), offer) << "10 coins buy nothing";
    ASSERT_NE(panel(TAG_STORE_PANEL), nullptr) << "they open the store";
    // The store has its own slot, so the offer stays in the panel slot beneath it. The first back
    // key removes the store, and only the second declines the offer.
    game.pressBack();
    EXPECT_EQ(panel(TAG_STORE_PANEL), nullptr);
    EXPECT_EQ(panel<TimeUpLayer>(), offer) << "back closes the store first";
    game.pressBack();
    GameOverLayer* result = waitForPanel<GameOverLayer>(3);
    ASSERT_NE(result, nullptr) << "a declined offer ends the level";
    EXPECT_EQ(result->getNextButton(), nullptr);
    game.advance(0.5);
    shoot("result_lost.png");
}

TEST_F(PlayFlow, BubblesRunOutAndAnAdvertisementGivesSixMore) {
    ASSERT_NE(play(kCountLevel), nullptr);
    // Leaves a single bubble, so the one shot below empties the stock by normal play.
    level()->reduceBullet(level()->getBulletLeftCount() - 1);
    const eng::Vec2 up(375, 1000); // the last bubble, straight up
    game.touchDown(up);
    // A frame between press and release lets the game update while the finger is down.
    game.runFrames(1);
    game.touchUp(up);
    BubbleUpLayer* offer = waitForPanel<BubbleUpLayer>(5);
    ASSERT_NE(offer, nullptr);
    // Set before the tap, because the tap is what requests the advertisement.
    adAnswers(true);
    game.tapNode(offer->getAdButton());
    EXPECT_EQ(level()->getBulletLeftCount(), BubbleUpLayer::kBubblesGiven);
    EXPECT_TRUE(game.advanceUntil([this] { return layer->getIsReadyToShoot(); }, 1));
    EXPECT_EQ(layer->getLauncherQueue().size(), 2u) << "play goes on with two fresh bubbles";
}

TEST_F(PlayFlow, AnEmptyPropOpensItsOfferOverThePlayScreen) {
    ASSERT_NE(play(kTimeLevel), nullptr);
    while (GameData::getInstance()->getPropCountByPropIndex(1) > 0) GameData::getInstance()->reduceOnePropCountByPropIndex(1);
    // The stock was emptied just above; with a prop left, this tap would use it and open no offer.
    game.tapNode(propBarOf()->getPropButton(1));
    ASSERT_NE(panel<PurchasePropLayer>(), nullptr);
    EXPECT_FALSE(layer->getGameState() != GAME_STATE_PLAYING);
    shoot("prop_offer.png");
    game.pressBack();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(panel<PauseLayer>(), nullptr) << "the back key closed the offer and did not pause";
}

TEST_F(PlayFlow, PicturesOfTheSuccessAndLevelUpPanels) {
    ASSERT_NE(play(kTimeLevel, 2), nullptr);
    // Exactly the three-star score, which is where the progress bar reaches 100.
    level()->addScore(level()->getScoreToEarnThreeStars());
    EXPECT_EQ(topBarOf()->getScoreLabel()->getString(), std::to_string(level()->getScore()));
    EXPECT_FLOAT_EQ(topBarOf()->getProgressBar()->getPercentage(), 100);
    level()->setComboCount(5);
    level()->gotCombo();
    // The cleared flag and the record are written before the result panel is created, so it is
    // built on a level that is already won.
    level()->setIsLevelCleared(true);
    GameData::getInstance()->levelCleared(level()->getLevel(), level()->getScore(), level()->getEarnedStarsCount());
    open(GameOverLayer::create());
    game.advance(1.2);
    shoot("result_won.png");
    // Frees the panel slot, which the next panel also uses.
    panel()->removeFromParent();

    GameData* record = GameData::getInstance();
    record->activatePetByPetIndex(2);
    // The needed experience is read anew in each pass, because the first pass can change the pet's
    // level and with it the amount.
    for (int step = 0; step < 2; ++step) record->petAddExp(2, static_cast<float>(GameData::getPetExpNeeded(record->getPetLevelByPetIndex(2))));
    open(PetUpdateLayer::create(2));
    game.advance(0.8);
    shoot("pet_level_up.png");
    panel()->removeFromParent();

    auto card = PetSkillPanel::create(2);
    card->setPosition(375, 0.3f * 1334);
    open(card, TAG_TOP_PANEL, Z_TOP_PANEL);
    shoot("pet_skill.png");
}

} // namespace
