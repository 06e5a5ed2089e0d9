// Window input: mouse clicks become touches in design points for any window size (the design
// area kept whole at one scale, with bars), the back keys become KEY_BACK, minimise/restore stop and start the frame loop, and a
// real (dummy-driver) window delivers pushed events to listeners.

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowInput.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using eng::Director;
using eng::EventKeyboard;
using eng::Vec2;
using eng::WindowInput;

namespace {

// Positions are window pixels counted from the top left with y downwards, as SDL reports them; the
// touches that come out have y upwards.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The event's own button state stays zero, so whether a finger is down must be remembered from
// earlier button events.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL sets the repeat flag on the extra key-down events it sends while a key is held.
SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// For a size change SDL carries the new width and height in data1 and data2; the other window
// events used here leave them at zero.
SDL_Event windowEvent(Uint8 what, int w = 0, int h = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = w;
    e.window.data2 = h;
    return e;
}

// Records what a player's touches and keys reach.
class InputWindowTest : public ::testing::Test {
protected:
    // Runs before each test. The listeners have a fixed priority, so they hang on no node and hear
    // input wherever it falls. A key press is logged as its code and a release as the negated
    // code, so a single list of numbers shows both kind and order.
    void SetUp() override {
        harness_.runScene(eng::Scene::create());
        auto touch = eng::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            log_.push_back({'b', t->getLocation()});
            return true;
        };
        touch->onTouchMoved = [this](eng::Touch* t, eng::Event*) { log_.push_back({'m', t->getLocation()}); };
        touch->onTouchEnded = [this](eng::Touch* t, eng::Event*) { log_.push_back({'e', t->getLocation()}); };
        touch->onTouchCancelled = [this](eng::Touch* t, eng::Event*) { log_.push_back({'c', t->getLocation()}); };
        auto keys = eng::EventListenerKeyboard::create();
        keys->onKeyPressed = [this](EventKeyboard::KeyCode k, eng::Event*) { keys_.push_back(int(k)); };
        keys->onKeyReleased = [this](EventKeyboard::KeyCode k, eng::Event*) { keys_.push_back(-int(k)); };
        auto* dispatcher = Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithFixedPriority(touch, 1);
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
    }

    // One touch event: b for began, m for moved, e for ended, c for cancelled, with its place in
    // design points.
    struct Seen {
        char what;
        Vec2 where;
    };
    eng::testing::Harness harness_;
    // Fed with hand-made events; the fixture opens no window.
    WindowInput input_;
    std::vector<Seen> log_;
    std::vector<int> keys_;
};

// Each message prints the other coordinate, so one failure shows the whole point.
void expectAt(const Vec2& seen, const Vec2& expected) {
    EXPECT_NEAR(seen.x, expected.x, 0.01) << "y " << seen.y;
    EXPECT_NEAR(seen.y, expected.y, 0.01) << "x " << seen.x;
}

} // namespace

TEST_F(InputWindowTest, AClickInTheMiddleOfASmallWindowTouchesTheMiddleOfTheDesignArea) {
    // Half the design size each way, so one pixel is two points. Pixels are taken at their centres
    // and y is flipped: pixel (187, 333) gives 187.5 × 2 = 375 and (667 − 333.5) × 2 = 667.
    input_.setWindowSize(375, 667);
    EXPECT_EQ(input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 187, 333)), WindowInput::Outcome::HANDLED);
    input_.handle(mouseMotion(0, 666));
    input_.handle(mouseButton(SDL_MOUSEBUTTONUP, 374, 0));
    ASSERT_EQ(log_.size(), 3u);
    EXPECT_EQ(log_[0].what, 'b');
    expectAt(log_[0].where, Vec2(375, 667));
    EXPECT_EQ(log_[1].what, 'm');
    expectAt(log_[1].where, Vec2(1, 1));       // bottom-left pixel
    EXPECT_EQ(log_[2].what, 'e');
    expectAt(log_[2].where, Vec2(749, 1333));  // top-right pixel
}

TEST_F(InputWindowTest, AWideWindowKeepsTheShapeWithBarsAndFollowsResizes) {
    // Half the design's height: the design area is 375 pixels wide, centred from x = 562.
    input_.handle(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1500, 667));
    // The height sets the scale, 667 / 1334 = 0.5, since the width alone would allow 2. This pixel
    // gives (749.5 − 562) × 2 = 375 and (667 − 166.5) × 2 = 1001.
    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 749, 166));
    input_.handle(mouseButton(SDL_MOUSEBUTTONUP, 562, 666));
    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 300)); // in the left bar
    ASSERT_EQ(log_.size(), 3u);
    expectAt(log_[0].where, Vec2((749.5f - 562) * 2, (667 - 166.5f) * 2));
    expectAt(log_[1].where, Vec2(1, 1)); // the design area's bottom-left pixel
    // A click in a bar is still delivered, with a place outside the design area: (100.5 − 562) × 2
    // = −923.
    EXPECT_LT(log_[2].where.x, 0);
}

TEST_F(InputWindowTest, OnlyTheLeftButtonHeldDownMakesATouch) {
    input_.setWindowSize(750, 1334);
    // No button is down yet, so this is mere hovering.
    EXPECT_EQ(input_.handle(mouseMotion(10, 10)), WindowInput::Outcome::IGNORED);
    EXPECT_EQ(input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)), WindowInput::Outcome::IGNORED);
    // The right press above did not count as a finger going down, so there is no touch for this
    // release to end.
    EXPECT_EQ(input_.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)), WindowInput::Outcome::IGNORED);
    EXPECT_TRUE(log_.empty());
}

TEST_F(InputWindowTest, EscapeBackspaceAndThePhoneBackKeyAreTheBackKey) {
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        // Each key starts from an empty log, so the comparison below sees one press and one
        // release of that key alone.
        keys_.clear();
        EXPECT_EQ(input_.handle(key(SDL_KEYDOWN, sym)), WindowInput::Outcome::HANDLED);
        input_.handle(key(SDL_KEYDOWN, sym, true)); // held: no second press
        input_.handle(key(SDL_KEYUP, sym));
        // KEY_BACK has the code 6, so a press and a release read as 6, -6; the repeated key-down
        // has added nothing.
        EXPECT_EQ(keys_, (std::vector<int>{6, -6})) << SDL_GetKeyName(sym);
    }
    keys_.clear();
    EXPECT_EQ(input_.handle(key(SDL_KEYDOWN, SDLK_a)), WindowInput::Outcome::IGNORED);
    EXPECT_TRUE(keys_.empty());
    // Through the harness the same listener hears the back key.
    harness_.pressBack();
    EXPECT_EQ(keys_, (std::vector<int>{6, -6}));
}

TEST_F(InputWindowTest, MinimisingStopsTheFrameLoopAndRestoringStartsIt) {
    int away = 0, back = 0;
    // Stopping and starting the loop is done by these handlers; the counters show how often the
    // input code calls them.
    input_.onBackground = [&] { ++away; Director::getInstance()->stopAnimation(); };
    input_.onForeground = [&] { ++back; Director::getInstance()->startAnimation(); };
    input_.setWindowSize(750, 1334);
    // Puts a finger down first, so that minimising has a touch to cancel.
    input_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100));

    input_.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // A repeated event must neither call the handler again nor cancel the touch twice: one call
    // and two log entries are expected.
    input_.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(away, 1);
    EXPECT_FALSE(Director::getInstance()->isAnimationRunning());
    ASSERT_EQ(log_.size(), 2u);
    EXPECT_EQ(log_[1].what, 'c'); // the held finger is cancelled, not left hanging
    uint64_t frames = Director::getInstance()->getTotalFrames();
    // With the animation stopped, harness time passes but no frame is counted.
    harness_.advance(0.2);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);

    input_.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(Director::getInstance()->isAnimationRunning());
    harness_.advance(0.2);
    EXPECT_GT(Director::getInstance()->getTotalFrames(), frames);
    // Restoring a window that was never minimised (un-maximising) changes nothing.
    input_.handle(windowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(back, 1);
}

TEST_F(InputWindowTest, ClosingTheWindowQuits) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(input_.handle(quit), WindowInput::Outcome::QUIT);
    // Closing the one window counts as quitting, just like SDL's own quit event.
    EXPECT_EQ(input_.handle(windowEvent(SDL_WINDOWEVENT_CLOSE)), WindowInput::Outcome::QUIT);
}

namespace {
// The smallest app that can show a click arrived: it puts up an empty scene and keeps the place of
// the last touch that began.
class ClickApp : public eng::Application {
public:
    bool onLaunch() override {
        Director::getInstance()->runWithScene(eng::Scene::create());
        auto touch = eng::EventListenerTouchOneByOne::create();
        touch->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            touched = t->getLocation();
            return true;
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(touch, 1);
        return true;
    }
    // Outside the design area, so a click that never arrived cannot pass for the expected one.
    Vec2 touched{-1, -1};
};
} // namespace

TEST(InputWindowRunTest, ARealWindowDeliversAPushedClickAndClosesOnQuit) {
    // Declared first and so destroyed last, after the window and the app.
    eng::testing::Harness harness;
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    // Copied, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    std::string saved = previous ? previous : "";
    // SDL's dummy driver needs no display, so the window can open on a machine without a screen.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    auto window = eng::Window::open("test", 375, 667, error);
    // Put back before the assertion below, so the environment is restored even when the window
    // failed to open.
    if (previous) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    ASSERT_TRUE(window) << error;

    SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 187, 333);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Both events wait in SDL's queue before the loop starts and are taken in order: the click
    // reaches the app first, then the quit ends run().
    SDL_PushEvent(&down);
    SDL_PushEvent(&quit);
    ClickApp app;
    EXPECT_EQ(window->run(&app), 0);
    expectAt(app.touched, Vec2(375, 667));
    auto scene = eng::Scene::create();
    // The window can still draw after its loop has ended.
    window->drawFrame(scene.get());
    ASSERT_TRUE(window->renderer());
    EXPECT_EQ(window->renderer()->getPixelWidth(), 375);
}
