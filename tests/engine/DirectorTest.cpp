/*
 * Checks how the director changes scenes, runs and halts frames, fits the design area into a
 * window, and reports to the application. Scene changes are followed through a log into which
 * LoggedScene writes its own life, so the order of entries is what is tested. Frames come from
 * mainLoop() directly, from the harness, or from a HeadlessLoop, at 0.02 s each.
 */
#include "engine/action/Actions.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/HeadlessLoop.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Puts no scene on stage itself; a test that needs one runs its own, so the log starts empty.
class DirectorTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the scenes the harness tears down
    eng::testing::Harness harness;
    Director* director = Director::getInstance();
};

// A scene that writes its whole life into a shared log.
class LoggedScene : public Scene {
public:
    // Not owned, and used without a null check in the hooks and the destructor. Create these
    // scenes through make(), with a log that outlives them.
    std::vector<std::string>* log = nullptr;
    std::string name;
    // The "built" entry is written here because name and log are still unset while the scene is
    // being constructed.
    static Ptr<LoggedScene> make(const std::string& name, std::vector<std::string>* log) {
        auto s = createWith<LoggedScene>();
        s->name = name;
        s->log = log;
        log->push_back(name + " built");
        return s;
    }
    // Runs when the last Ptr is dropped, so the entry shows when the director let go of the scene.
    ~LoggedScene() override { log->push_back(name + " destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        log->push_back(name + " enter");
    }
    // Mirrors onEnter(): "exit" is logged before the base class leaves the stage, and "enter"
    // after it has entered.
    void onExit() override {
        log->push_back(name + " exit");
        Scene::onExit();
    }
};

} // namespace

TEST_F(DirectorTest, ReplaceSceneSwitchesNextFrameAndDestroysTheOldSceneAfterTheNewIsOnStage) {
    // With no scene running, the first one enters at once, without waiting for a frame. The test
    // keeps no Ptr, so nothing here delays its destruction.
    director->runWithScene(LoggedScene::make("A", &log));
    EXPECT_EQ(log, (std::vector<std::string>{"A built", "A enter"}));

    director->replaceScene(LoggedScene::make("B", &log));
    EXPECT_EQ(log.size(), 3u); // B built, nothing switched yet
    EXPECT_EQ(static_cast<LoggedScene*>(director->getRunningScene())->name, "A");

    director->mainLoop();
    EXPECT_EQ(log, (std::vector<std::string>{"A built", "A enter", "B built", "A exit", "B enter", "A destroyed"}));
    EXPECT_EQ(static_cast<LoggedScene*>(director->getRunningScene())->name, "B");
}

TEST_F(DirectorTest, TheLastReplacementBeforeTheFrameWins) {
    director->runWithScene(LoggedScene::make("A", &log));
    director->replaceScene(LoggedScene::make("B", &log));
    director->replaceScene(LoggedScene::make("C", &log));
    director->mainLoop();
    EXPECT_EQ(static_cast<LoggedScene*>(director->getRunningScene())->name, "C");
    EXPECT_EQ(std::count(log.begin(), log.end(), "B enter"), 0);
    // B was only waiting its turn: C's request drops it, and it is destroyed without ever having
    // entered.
    EXPECT_EQ(std::count(log.begin(), log.end(), "B destroyed"), 1);
}

TEST_F(DirectorTest, WhileStoppedNothingTicks) {
    auto scene = Scene::create();
    harness.runScene(scene);
    auto n = Node::create();
    scene->addChild(n);
    int ticks = 0;
    n->schedule([&](float) { ++ticks; }, "t");
    n->runAction(MoveBy::create(1, Vec2(100, 0)));
    int renders = 0;
    // Counts drawn frames, so that rendering is seen to halt along with schedules and actions.
    director->setRenderHook([&](Scene* s) {
        EXPECT_EQ(s, scene.get());
        ++renders;
    });

    director->stopAnimation();
    uint64_t frames = director->getTotalFrames();
    harness.advance(0.5);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(renders, 0);
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(director->getTotalFrames(), frames);

    director->startAnimation();
    // The half second spent stopped is not made up for: five frames move the node by 10, not by
    // 60.
    harness.advance(0.1);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(renders, 5);
    EXPECT_NEAR(n->getPositionX(), 10, 1e-3f);
}

TEST_F(DirectorTest, TheDesignAreaKeepsItsShapeInAnyWindow) {
    // Half the design size of 750 × 1334, so one window pixel is two design units. Window y runs
    // down from the top and design y up from the bottom, which is why (0, 0) becomes (0, 1334).
    director->setFrameSize(375, 667);
    EXPECT_EQ(director->getVisibleSize(), Size(750, 1334));
    EXPECT_EQ(director->convertToDesign(Vec2(187.5f, 333.5f)), Vec2(375, 667));
    EXPECT_EQ(director->convertToDesign(Vec2(0, 0)), Vec2(0, 1334));
    EXPECT_EQ(director->convertToDesign(Vec2(375, 667)), Vec2(750, 0));
    // A wide window: the design area fills the height at one scale, with bars left and right.
    director->setFrameSize(1000, 1000);
    const Viewport wide = director->getViewport();
    EXPECT_EQ(wide.height, 1000);
    EXPECT_EQ(wide.width, 562); // 750 × 1000 / 1334, whole pixels
    // The 438 pixels left over are split evenly, which puts the right edge of the area at 219 +
    // 562 = 781.
    EXPECT_EQ(wide.x, 219);
    EXPECT_EQ(wide.y, 0);
    EXPECT_EQ(director->convertToDesign(Vec2(500, 500)), Vec2(375, 667));
    EXPECT_EQ(director->convertToDesign(Vec2(219, 1000)), Vec2(0, 0));
    EXPECT_EQ(director->convertToDesign(Vec2(781, 0)), Vec2(750, 1334));
    // Points in the bars are not clamped to the design area; they come out with coordinates beyond
    // its edges.
    EXPECT_LT(director->convertToDesign(Vec2(100, 500)).x, 0); // in the left bar
    EXPECT_EQ(director->convertToPixel(Vec2(375, 667)), Vec2(500, 500));
    // A tall one: bars at the top and bottom.
    director->setFrameSize(400, 1000);
    const Viewport tall = director->getViewport();
    EXPECT_EQ(tall.width, 400);
    // 1334 × 400 / 750 is 711.5, cut to 711. Half of the remaining 289 is cut to 144 as well.
    EXPECT_EQ(tall.height, 711);
    EXPECT_EQ(tall.y, 144);
    const Vec2 p = director->convertToPixel(Vec2(100, 200));
    EXPECT_NEAR(director->convertToDesign(p).x, 100, 1e-3f);
    EXPECT_NEAR(director->convertToDesign(p).y, 200, 1e-3f);
    director->setFrameSize(0, -3); // ignored
    EXPECT_EQ(director->getFrameSize(), Size(400, 1000));
}

TEST_F(DirectorTest, TheFrameIntervalIsFiftyPerSecondAndRejectsNonsense) {
    EXPECT_EQ(director->getAnimationInterval(), 0.02f);
    // Zero and negative intervals are ignored, and the earlier value stays.
    director->setAnimationInterval(0);
    director->setAnimationInterval(-1);
    EXPECT_EQ(director->getAnimationInterval(), 0.02f);
}

TEST_F(DirectorTest, APhysicsSceneHasAWorldAndAPlainOneHasNone) {
    auto physical = Scene::createWithPhysics();
    ASSERT_NE(physical->getPhysicsWorld(), nullptr);
    EXPECT_EQ(Scene::create()->getPhysicsWorld(), nullptr);
    harness.runScene(physical);
    harness.advance(0.1); // stepping a world with no bodies is harmless
    EXPECT_EQ(physical->getContentSize(), Size(750, 1334));

    // A game scene asks for its world from its own init.
    struct PlayScene : Scene {
        // createWith() has to run this override, since nothing else in the test asks for a world.
        bool init() override { return initWithPhysics(); }
    };
    auto play = createWith<PlayScene>();
    ASSERT_TRUE(play);
    EXPECT_NE(play->getPhysicsWorld(), nullptr);
}

TEST_F(DirectorTest, EndingTakesTheSceneOffStageAndStopsTheLoop) {
    director->runWithScene(LoggedScene::make("A", &log));
    director->end();
    HeadlessLoop loop;
    // advance() returns the number of frames it ran, so after end() a whole second yields none.
    EXPECT_EQ(loop.advance(1.0), 0);
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"A built", "A enter", "A exit", "A destroyed"}));
}

TEST_F(DirectorTest, TheLoopTellsTheApplicationAboutLaunchAndBackground) {
    // Records the callbacks in order. It stops and restarts the director itself, as a game would
    // when it leaves and returns to the screen.
    struct App : Application {
        std::vector<std::string> calls;
        bool onLaunch() override {
            calls.push_back("launch");
            Director::getInstance()->runWithScene(Scene::create());
            return true;
        }
        void onEnterBackground() override {
            calls.push_back("background");
            Director::getInstance()->stopAnimation();
        }
        void onEnterForeground() override {
            calls.push_back("foreground");
            Director::getInstance()->startAnimation();
        }
    } app;
    // Constructing an Application is enough to make it the current instance.
    EXPECT_EQ(Application::getInstance(), &app);
    HeadlessLoop loop(&app);
    ASSERT_TRUE(loop.launch());
    EXPECT_EQ(loop.advance(0.1), 5);
    loop.enterBackground();
    loop.advance(0.1);
    // Still the five frames from before: the time in the background added none.
    EXPECT_EQ(director->getTotalFrames(), 5u);
    loop.enterForeground();
    loop.advance(0.1);
    EXPECT_EQ(director->getTotalFrames(), 10u);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
}
