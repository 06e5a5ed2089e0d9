// Launching the game: the splash, its one-second bar, its sheets, and the app going away.

#include "tests/screens/ScreenTestSupport.h"

#include "gameplay/level/LevelData.h"
#include "guide/GuideLayer.h"
#include "platform/KivGameUtils.h"
#include "progress/GameData.h"
#include "screens/ChooseLevelScene.h"
#include "screens/LevelConfirmLayer.h"
#include "screens/MenuScene.h"
#include "ui/PanelTags.h"
#include "screens/SplashScene.h"

#include <gtest/gtest.h>

namespace {

// Follows the app from launch to its first screens, with time moved by hand. Each test builds its
// own harness, launches with or without a starting level, advances the clock and then checks which
// scene is running. The splash turns into the menu after one second, or into the map when a level
// was given. Levels given to the launch count from zero. Records that the first screen depends on
// are set before the launch.
TEST(Launch, FixesTheDesignAreaAndFrameRateAndShowsTheSplash) {
    ScreenHarness game;
    // Wrong values go in first, so the checks below pass only if the launch itself sets the size
    // and the interval.
    eng::Director::getInstance()->setDesignResolutionSize(100, 100);
    eng::Director::getInstance()->setAnimationInterval(0.1f);
    game.launch();
    auto* director = eng::Director::getInstance();
    EXPECT_EQ(director->getDesignResolutionSize().width, 750);
    EXPECT_EQ(director->getDesignResolutionSize().height, 1334);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 0.02f);
    EXPECT_NE(dynamic_cast<SplashScene*>(game.scene()), nullptr);
}

TEST(Launch, SplashLastsOneSecondThenTheMainMenuOpens) {
    ScreenHarness game;
    game.launch();
    game.advance(0.9);
    EXPECT_NE(dynamic_cast<SplashScene*>(game.scene()), nullptr);
    // 0.9 + 0.2 = 1.1 s, just past the splash's one second.
    game.advance(0.2);
    EXPECT_NE(dynamic_cast<MenuScene*>(game.scene()), nullptr);
    EXPECT_NE(game.menu(), nullptr);
}

TEST(Launch, SplashGivesBackItsSheetsButKeepsThePromptSheet) {
    ScreenHarness game;
    game.launch();
    // One user for each sheet while the splash is up.
    EXPECT_EQ(ScreenHarness::users("loading/loading.plist"), 1);
    EXPECT_EQ(ScreenHarness::users("loading/bg_loading.png"), 1);
    EXPECT_EQ(ScreenHarness::users("common/prompt.plist"), 1);
    game.advance(1.2);
    ASSERT_NE(dynamic_cast<MenuScene*>(game.scene()), nullptr);
    // The count falls to zero once the splash has gone; the prompt sheet must outlast the scene
    // change, as later screens draw from it.
    EXPECT_EQ(ScreenHarness::users("loading/loading.plist"), 0);
    EXPECT_EQ(ScreenHarness::users("loading/bg_loading.png"), 0);
    EXPECT_EQ(ScreenHarness::users("common/prompt.plist"), 1);
    // The frame cache has to agree with the counts: frames of a released sheet are gone as well.
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->hasSpriteFrame("btn_close.png"));
    EXPECT_FALSE(eng::SpriteFrameCache::getInstance()->hasSpriteFrame("loading_progress.png"));
}

TEST(Launch, BackKeyDoesNothingDuringTheSplash) {
    ScreenHarness game;
    game.launch();
    game.pressBack();
    // Half a second is well inside the splash, so a change of scene here could only come from the
    // key.
    game.advance(0.5);
    EXPECT_NE(dynamic_cast<SplashScene*>(game.scene()), nullptr);
    EXPECT_EQ(game.host().count("showExitView"), 0);
}

TEST(Launch, NothingTicksInTheBackground) {
    ScreenHarness game;
    game.launch();
    game.advance(0.5);
    game.app().onEnterBackground();
    // These three seconds would end the splash three times over if the background did not stop the
    // clock.
    game.advance(3);
    EXPECT_NE(dynamic_cast<SplashScene*>(game.scene()), nullptr);
    game.app().onEnterForeground();
    // Only foreground time counts: 0.5 + 0.6 = 1.1 s, enough for the menu.
    game.advance(0.6);
    EXPECT_NE(dynamic_cast<MenuScene*>(game.scene()), nullptr);
}

TEST(Launch, StartingAtALevelOpensThatLevelsBriefingOverTheMap) {
    ScreenHarness game;
    // The level is unlocked before the launch, because the map reads the record when it is built.
    GameData::getInstance()->setHighestUnlockedLevel(20);
    game.launch(4);
    EXPECT_NE(dynamic_cast<ChooseLevelScene*>(game.scene()), nullptr);
    // The briefing does not open with the map, so the harness polls for it for up to two seconds.
    ASSERT_TRUE(game.advanceUntil([&] { return game.panel<LevelConfirmLayer>(TAG_PANEL) != nullptr; }, 2.0));
    EXPECT_EQ(LevelData::getInstance()->getLevel(), 4);
}

TEST(Launch, StartingAtLevelOneOnAFreshRecordGuidesToTheStartButtonOfTheOpenBriefing) {
    ScreenHarness game;
    game.launch(0);
    ASSERT_TRUE(game.advanceUntil([&] { return game.panel<LevelConfirmLayer>(TAG_PANEL) != nullptr; }, 2.0));
    auto* briefing = game.panel<LevelConfirmLayer>(TAG_PANEL);
    // The guide goes up a frame after the briefing does.
    game.runFrames(1);
    auto* guide = game.panel<GuideLayer>(TAG_GUIDE);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getGuideType(), GUIDE_CHOOSE_LEVEL);
    EXPECT_EQ(guide->getProcessState(), 1) << "the hole would be over the covered level button";
    // The guide lets touches through only inside this rectangle, so the centre of the start button
    // must lie in it for the tap below to work.
    EXPECT_TRUE(guide->getTouchAvailableRect().containsPoint(ScreenHarness::centreOnScreen(briefing->getStartButton())));

    game.tapNode(briefing->getStartButton());
    // The heart is paid at the start: 9 becomes 8.
    EXPECT_EQ(GameData::getInstance()->getPlayerHeart(), 8u) << "start did nothing";
    EXPECT_EQ(game.panel(TAG_GUIDE), nullptr);
    EXPECT_TRUE(GuideManager::getInstance()->getIsChooseLevelGuideCompleted());
}

TEST(Launch, TheSharePromptSharesTheGamesPageToTheTimelineForAReward) {
    ScreenHarness game;
    BubbleApp::shareCallback();
    // An assertion, because back() on an empty list of calls would be undefined.
    ASSERT_EQ(game.host().count("shareAppLinkToWX"), 1);
    const RecordingHost::Call& share = game.host().calls().back();
    // The size is settled before the arguments are read by index.
    ASSERT_EQ(share.args.size(), 4u);
    EXPECT_NE(share.args[0].find("/app/bubble/index.html"), std::string::npos);
    EXPECT_EQ(share.args[1], BubbleApp::kShareTitle);
    EXPECT_EQ(share.args[3], "2");
    EXPECT_TRUE(KivGameUtils::getShareReward());
}

} // namespace
