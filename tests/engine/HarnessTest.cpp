/*
 * Checks that a test harness gives every test a clean engine and drives it as a running game would
 * be driven. Each test builds its own Harness, then reads the engine's singletons to see what the
 * harness did to them. Those singletons are shared, so anything one harness left behind would
 * reach the next; the first test builds two in a row to look for that. Frames last 0.02 s of
 * harness time, which makes the frame counts exact.
 */
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Scheduler.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace eng;

TEST(HarnessTest, StartsFromAFreshDirectoryStoreAndClockAndLeavesNothingBehind) {
    // Lives outside the block because it is needed after the first harness is gone, both as a path
    // and, through its address, as a scheduler target.
    std::string dir;
    {
        eng::testing::Harness harness;
        dir = harness.writableDir();
        ASSERT_FALSE(dir.empty());
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        EXPECT_EQ(FileUtils::getInstance()->getWritablePath(), dir);
        EXPECT_EQ(Clock::milliseconds(), eng::testing::Harness::kEpochMs);
        UserDefault::getInstance()->setIntegerForKey("coins", 42);
        UserDefault::getInstance()->flush();
        harness.runScene(Scene::create());
        // The scheduler gets only an address to know the timer by, so any object that outlives the
        // harness can stand in for a node.
        Director::getInstance()->getScheduler()->scheduleUpdate([](float) {}, &dir, 0, false);
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
    EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);

    // A second harness in the same process: the 42 that was flushed to the store must not come
    // back, so the default of -1 does.
    eng::testing::Harness next;
    EXPECT_NE(next.writableDir(), dir);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coins", -1), -1);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
    EXPECT_FALSE(Director::getInstance()->getScheduler()->isTargetPaused(&dir));
}

TEST(HarnessTest, AdvanceRunsWholeFramesAndMovesTheWallClockWithThem) {
    eng::testing::Harness harness;
    harness.runScene(Scene::create());
    // 1 s at 0.02 s a frame is 50 frames. Running the scene has added none of its own.
    harness.advance(1.0);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 50u);
    EXPECT_EQ(harness.clock().milliseconds(), eng::testing::Harness::kEpochMs + 1000);
    harness.advance(0.03); // at least that long: two frames
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 52u);

    // Time passing while the app sleeps: the clock moves, no frame runs.
    harness.clock().advance(180);
    // The frames above account for one second and a fraction, and whole seconds drop the fraction:
    // 1 + 180 = 181.
    EXPECT_EQ(harness.clock().seconds(), eng::testing::Harness::kEpochMs / 1000 + 181);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 52u);
    harness.clock().setSeconds(100);
    EXPECT_EQ(Clock::seconds(), 100);
}

TEST(HarnessTest, AFixtureFolderIsSearchedBeforeTheBuiltResources) {
    eng::testing::Harness harness;
    // The name is appended with no separator, so this relies on writableDir() ending in a slash.
    // Being inside the harness's directory, the fixture goes when that does.
    std::string fixture = harness.writableDir() + "fixture/";
    std::filesystem::create_directories(fixture);
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read back.
    std::ofstream(fixture + "only_here.txt") << "fixture";
    harness.addAssetDir(fixture);
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile("only_here.txt"), "fixture");
    EXPECT_EQ(FileUtils::getInstance()->getSearchPaths().front(), fixture);
}

TEST(HarnessTest, TapsAndTheBackKeyArriveLikeAPlayersInput) {
    eng::testing::Harness harness;
    auto scene = Scene::create();
    harness.runScene(scene);
    auto* dispatcher = Director::getInstance()->getEventDispatcher();
    auto touches = EventListenerTouchOneByOne::create();
    std::vector<std::string> seen;
    touches->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back("down " + std::to_string(int(t->getLocation().x)) + "," + std::to_string(int(t->getLocation().y)));
        return true;
    };
    touches->onTouchEnded = [&](Touch*, Event*) {
        // The frame number shows that a tap is not instantaneous: one frame has been counted by
        // the time the finger lifts.
        seen.push_back("up at frame " + std::to_string(Director::getInstance()->getTotalFrames()));
    };
    dispatcher->addEventListenerWithSceneGraphPriority(touches, scene);
    auto keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](EventKeyboard::KeyCode code, Event*) {
        if (code == EventKeyboard::KeyCode::KEY_BACK) seen.push_back("back");
    };
    dispatcher->addEventListenerWithSceneGraphPriority(keys, scene);

    // The centre of the 750 × 1334 design area.
    harness.tap(Vec2(375, 667));
    harness.pressBack();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 375,667", "up at frame 1", "back"}));
}

TEST(HarnessTest, RunSceneReplacesARunningSceneBeforeReturning) {
    eng::testing::Harness harness;
    auto first = Scene::create();
    auto second = Scene::create();
    harness.runScene(first);
    EXPECT_TRUE(first->isRunning());
    // No advance() follows, so the swap has to be complete when runScene returns. The test's own
    // pointer keeps the first scene alive to be asked.
    harness.runScene(second);
    EXPECT_EQ(harness.runningScene(), second.get());
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
}
