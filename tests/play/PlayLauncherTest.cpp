/*
 * Plays real rounds on fixture levels to check the launcher's two-bubble queue, in which entry 0
 * is the bubble to shoot and entry 1 waits at the pass point. A test that starts through play()
 * begins once aiming is possible. It then fires either with shootToward, which leaves the shot in
 * flight, or with shootAtCell, which runs on until the next bubble is ready. That choice decides
 * which phase of the hand-over the assertions see.
 */
#include "PlayFixture.h"

#include "bot/PlaySession.h"
#include "progress/GameData.h"

namespace {

using PlayLauncherTest = PlayFixture;

// Fractions of the 750 by 1334 screen: 262.5 across and about 146.7 up.
eng::Vec2 exchangeButtonPoint() { return eng::Vec2(0.35f * 750, 0.11f * 1334); }

TEST_F(PlayLauncherTest, ExchangeSwapsTheBubblesOnlyWhenOneMayBeShot) {
    GameLayer* game = play("wide");
    eng::Ptr<MovingBubble> current = game->getLauncherQueue()[0], next = game->getLauncherQueue()[1];
    harness.tap(exchangeButtonPoint());
    harness.advance(0.2);
    // takeEffects returns what was asked for since its last call, so reading it here also empties
    // the list for the second check below.
    EXPECT_TRUE(contains(takeEffects(), "sound/sound_changebubble.wav"));
    ASSERT_EQ(game->getLauncherQueue()[0], next);
    EXPECT_EQ(next->getPosition(), game->getLauncherPoint());
    EXPECT_EQ(current->getPosition(), game->getPassPoint());

    shootToward(cellPoint(3, 4));
    // Tapped straight after the finger lifts, with no wait for the shot to land.
    harness.tap(exchangeButtonPoint());
    EXPECT_TRUE(contains(takeEffects(), "sound/sound_changebubble.wav")) << "the sound plays anyway";
    EXPECT_EQ(game->getLauncherQueue()[0], next) << "nothing swaps while the shot flies";
}

TEST_F(PlayLauncherTest, TheNextBubbleHopsIntoTheLauncherAfterTheShotIsHandled) {
    GameLayer* game = play("wide", 1);
    eng::Ptr<MovingBubble> next = game->getLauncherQueue()[1];
    shootAtCell(3, 4);
    ASSERT_TRUE(game->getIsReadyToShoot());
    ASSERT_EQ(game->getLauncherQueue().size(), 2u);
    EXPECT_EQ(game->getLauncherQueue()[0], next);
    EXPECT_EQ(next->getPosition(), game->getLauncherPoint());
    // Being ready to shoot concerns the bubble in the launcher; the new second one gets 0.3 s more
    // to settle at the pass point.
    harness.advance(0.3);
    EXPECT_EQ(game->getLauncherQueue()[1]->getPosition(), game->getPassPoint());
}

TEST_F(PlayLauncherTest, WhileTheGirlCheersTheNextBubbleWaits) {
    GameLayer* game = play("wide");
    eng::Ptr<MovingBubble> next = game->getLauncherQueue()[1];
    shootToward(cellPoint(3, 4));
    // The combo is reported by hand while the shot flies, so the cheer does not depend on what
    // that shot brings down.
    game->getGirl()->comboHandler(4);
    harness.advance(0.45);
    EXPECT_TRUE(game->getGirl()->getIsCheering());
    // The hand-over is still owed here but held back: the waiting bubble has not left the pass
    // point, and it moves up only once the cheer is over.
    EXPECT_TRUE(game->getNeedPass());
    EXPECT_EQ(next->getPosition(), game->getPassPoint());
    EXPECT_TRUE(waitUntilReady(2));
    EXPECT_FALSE(game->getGirl()->getIsCheering());
    EXPECT_EQ(game->getLauncherQueue()[0], next);
}

TEST_F(PlayLauncherTest, ComboOfThreeDoesNotCheer) {
    GameLayer* game = play("wide");
    game->getGirl()->comboHandler(3);
    EXPECT_FALSE(game->getGirl()->getIsCheering());
    game->getGirl()->comboHandler(4);
    EXPECT_EQ(game->getGirl()->getSkeleton()->getCurrentAnimationName(), "ShengLi-01");
    // 0.62 s outlasts the cheer, while the 0.45 s in the test above falls inside it.
    harness.advance(0.62);
    EXPECT_FALSE(game->getGirl()->getIsCheering());
}

TEST_F(PlayLauncherTest, TheLastBubbleOfACountLevelIsNotFollowedByAnother) {
    GameLayer* game = play("count_lose");
    ASSERT_EQ(game->getLauncherQueue().size(), 2u) << "the launcher shows two bubbles even with one to shoot";
    shootToward(cellPoint(0, 4));
    harness.advance(0.05);
    EXPECT_EQ(game->getGameState(), GAME_STATE_PLAYING) << "no offer while the last shot flies";
    EXPECT_TRUE(game->isLoopScheduled());
    // Once the board has dealt with the last shot, no hand-over may be pending, since there is no
    // bubble left to shoot.
    runUntil([&] { return game->getBoard()->getHasHandledShootBubble(); }, 2);
    EXPECT_FALSE(game->getNeedPass());
}

TEST_F(PlayLauncherTest, LightningTurnsTheCurrentBubbleIntoThunderForOneProp) {
    GameData::getInstance()->addOnePropCountByPropIndex(0);
    const int stock = GameData::getInstance()->getPropCountByPropIndex(0);
    GameLayer* game = play("count_win");
    game->onClickLightningProp(nullptr);
    ASSERT_EQ(game->getLauncherQueue()[0]->getBubbleIndex(), BUBBLE_KIND_THUNDER);
    EXPECT_EQ(GameData::getInstance()->getPropCountByPropIndex(0), stock - 1);
    game->onClickLightningProp(nullptr);
    EXPECT_EQ(GameData::getInstance()->getPropCountByPropIndex(0), stock - 1) << "already thunder: nothing taken";

    shootAtCell(0, 2);
    EXPECT_TRUE(game->getBoard()->isMapCleared()) << "the thunder took its row, both reds with it";
    EXPECT_EQ(level()->getBulletLeftCount(), 6) << "a thunder shot costs no bubble";
    EXPECT_EQ(level()->getShootOutBubbleCount(), 0) << "and is not counted";
}

TEST_F(PlayLauncherTest, LightningDoesNothingOutsidePlayOrInFlight) {
    GameData::getInstance()->addOnePropCountByPropIndex(0);
    const int stock = GameData::getInstance()->getPropCountByPropIndex(0);
    // Opened directly instead of through play(), which would run past the prepare state that the
    // first click needs.
    storeLevel(readLevel("wide"));
    layer = PlaySession::open(harness, kLevelIndex, -1, 7);
    ASSERT_EQ(layer->getGameState(), GAME_STATE_PREPARE);
    layer->onClickLightningProp(nullptr);
    EXPECT_EQ(GameData::getInstance()->getPropCountByPropIndex(0), stock) << "not while the board comes in";
    ASSERT_TRUE(waitUntilReady());
    shootToward(cellPoint(3, 4));
    layer->onClickLightningProp(nullptr);
    EXPECT_EQ(GameData::getInstance()->getPropCountByPropIndex(0), stock) << "not while the shot flies";
}

TEST_F(PlayLauncherTest, ThePetHandsOverItsSpecialBubbleAfterEveryEighthShot) {
    GameLayer* game = play("wide", 0);
    // Seven shots are only counted, not fired, so the one real shot below brings the count to 8.
    for (int i = 0; i < 7; ++i) level()->addOneShootOutBubble();
    shootAtCell(3, 4);
    ASSERT_EQ(level()->getShootOutBubbleCount(), 8);
    ASSERT_EQ(game->getLauncherQueue().size(), 2u);
    EXPECT_EQ(game->getLauncherQueue()[1]->getBubbleIndex(), BUBBLE_KIND_UNIVERSAL);
    // Fires the ordinary bubble that had moved up, so the special one goes into the launcher and a
    // new bubble takes the place behind it.
    shootAtCell(3, 5);
    EXPECT_NE(game->getLauncherQueue()[1]->getBubbleIndex(), BUBBLE_KIND_UNIVERSAL) << "the ninth is ordinary";
}

TEST_F(PlayLauncherTest, OnlyTheFirstTwoPetsSupplyBubbles) {
    play("wide");
    struct Skill {
        int pet, special;
    };
    // An index of -1 marks a pet without a special bubble. The other two can supply theirs even
    // before the first shot.
    for (Skill s : {Skill{0, 15}, Skill{1, 11}, Skill{2, -1}, Skill{3, -1}}) {
        eng::Ptr<Pet> pet = Pet::create(s.pet);
        EXPECT_EQ(pet->getSpecialBubbleIndex(), s.special) << "pet " << s.pet;
        EXPECT_EQ(pet->canSupplySpecialBubble(), s.special != -1) << "pet " << s.pet << " at 0 shots";
    }
}

TEST_F(PlayLauncherTest, TwoQuickPassesLeaveOneIdleLoopOnThePet) {
    GameLayer* game = play("wide", 2);
    Pet* pet = game->getPet();
    pet->playPassBallAnimation();
    harness.advance(0.1);
    // Starts 0.1 s into the first pass. If the first one's follow-up were not replaced, two idle
    // loops would be running on the picture a second later.
    pet->playPassBallAnimation();
    harness.advance(1.0);
    EXPECT_EQ(pet->getPicture()->getNumberOfRunningActions(), 1u);
    EXPECT_NE(pet->getPicture()->getActionByTag(Pet::kAnimationTag), nullptr);
}

} // namespace
