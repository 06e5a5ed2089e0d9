// The purchase overlay: shown over the running scene, blocking touches, hidden with or without
// its callback, and built afresh after it was hidden.

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/platform/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "kit/KivWaitingLayer.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// Counts the touches that reach the screen below the overlay.
struct Screen {
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    int touches = 0;
    Screen() {
        auto listener = eng::EventListenerTouchOneByOne::create();
        // The lambda holds the address of this Screen, so the object must stay in place for as
        // long as the listener can fire.
        listener->onTouchBegan = [this](eng::Touch*, eng::Event*) { ++touches; return true; };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  scene.get());
    }
};

struct Shop {
    int successes = 0;
    // Matches the member-function form of the show call. The parent check fixes the order:
    // callback first, removal from the scene after it.
    void onPurchased(KivWaitingLayer* layer) {
        ++successes;
        EXPECT_NE(layer->getParent(), nullptr); // still on screen while its callback runs
    }
};

const eng::Vec2 kMiddle(375, 667);

} // namespace

class WaitingLayerTest : public ::testing::Test {
protected:
    void SetUp() override { game.runScene(screen.scene); }
    // Looks the overlay up by tag on each call, so the result turns null as soon as the overlay
    // has left the scene.
    KivWaitingLayer* overlay() { return screen.scene->getChildByTag<KivWaitingLayer>(KivWaitingLayer::kTag); }

    // Must stay above screen: members are built in declaration order, and Screen's constructor
    // already registers with the director's event dispatcher.
    GameHarness game;
    Screen screen;
    Shop shop;
};

TEST_F(WaitingLayerTest, ShowsOverTheSceneAndSwallowsEveryTouch) {
    // Proves that the listener below works at all; without this first count of 1, the unchanged
    // count under the overlay would mean nothing.
    game.tap(kMiddle);
    ASSERT_EQ(screen.touches, 1);
    KivWaitingLayer::showWaitLayerWithStrAndTarget("Buying...", &shop, &Shop::onPurchased);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getLocalZOrder(), KivWaitingLayer::kZOrder);
    EXPECT_EQ(overlay()->getMessage(), "Buying...");
    EXPECT_EQ(overlay()->getColor4B(), eng::Color4B(20, 20, 20, 160));

    game.tap(kMiddle);
    // A second point near the corner shows that the overlay blocks more than its middle.
    game.tap(eng::Vec2(5, 5));
    EXPECT_EQ(screen.touches, 1);

    KivWaitingLayer::purchaseDisFail();
    game.tap(kMiddle);
    // The count goes from 1 to 2, so hiding the overlay gives touches back to the scene.
    EXPECT_EQ(screen.touches, 2);
}

TEST_F(WaitingLayerTest, ASuccessRunsTheCallbackBeforeTheOverlayGoesAndAFailureDoesNot) {
    KivWaitingLayer::showWaitLayerWithStrAndTarget("Buying...", &shop, &Shop::onPurchased);
    KivWaitingLayer::purchaseDisFail();
    EXPECT_EQ(shop.successes, 0);
    EXPECT_EQ(overlay(), nullptr);

    // The three calls that run the callback before hiding. Each round shows a new overlay, so
    // three rounds add up to exactly three successes.
    for (void (*finish)() : {&KivWaitingLayer::purchaseDidSuccess, &KivWaitingLayer::restoreFinished,
                             &KivWaitingLayer::hindWaitLayer}) {
        KivWaitingLayer::showWaitLayerWithStrAndTarget("Buying...", &shop, &Shop::onPurchased);
        finish();
        EXPECT_EQ(overlay(), nullptr);
        EXPECT_EQ(KivWaitingLayer::getShared(), nullptr);
    }
    EXPECT_EQ(shop.successes, 3);
}

TEST_F(WaitingLayerTest, ShowingAgainReplacesTheTextAndAfterHidingBuildsAFreshOverlay) {
    int calls = 0;
    KivWaitingLayer::showWaitLayerWithStrAndTarget("first", [&](KivWaitingLayer*) { calls += 1; });
    // Keeps the first overlay alive after it is hidden. Otherwise its memory could be reused for
    // the next one, and comparing addresses further down would prove nothing.
    eng::Ptr<KivWaitingLayer> first = overlay();
    // The two callbacks add different amounts, so the sum tells which ran: 1 for the first, 10 for
    // the second, 11 for both.
    KivWaitingLayer::showWaitLayerWithStrAndTarget("second", [&](KivWaitingLayer*) { calls += 10; });
    EXPECT_EQ(overlay(), first.get());
    EXPECT_EQ(overlay()->getMessage(), "second");
    EXPECT_EQ(screen.scene->getChildrenCount(), 1u);
    KivWaitingLayer::purchaseDidSuccess();
    EXPECT_EQ(calls, 10);

    KivWaitingLayer::showWaitLayerWithStrAndTarget("third", nullptr);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_NE(overlay(), first.get());
    EXPECT_EQ(overlay()->getMessage(), "third");
    KivWaitingLayer::hindWaitLayer(); // no callback stored: nothing runs
    // Still 10: the callback of the second show did not carry over to the third overlay.
    EXPECT_EQ(calls, 10);
}

TEST_F(WaitingLayerTest, TheThreeDotsLightUpOneAfterAnother) {
    KivWaitingLayer::showWaitLayerWithStrAndTarget("Buying...", nullptr);
    std::vector<eng::Label*> dots;
    // Picks the dots by their exact text, so the message label, which merely ends in dots, is left
    // out.
    overlay()->visitInDrawOrder([&](eng::Node* n) {
        if (auto* label = dynamic_cast<eng::Label*>(n); label && label->getString() == ".") dots.push_back(label);
    });
    ASSERT_EQ(dots.size(), 3u);
    EXPECT_LT(dots[0]->getPositionX(), dots[1]->getPositionX());
    EXPECT_FLOAT_EQ(dots[2]->getPositionX() - dots[0]->getPositionX(), 60);

    // Takes a snapshot of the current values at each call, so it can be used before and after the
    // clock moves.
    auto opacities = [&] { return std::vector<int>{dots[0]->getOpacity(), dots[1]->getOpacity(), dots[2]->getOpacity()}; };
    EXPECT_EQ(opacities(), (std::vector<int>{0, 0, 0}));
    game.advance(0.5); // dot 0 fully lit, the later ones still rising
    std::vector<int> lit = opacities();
    EXPECT_GT(lit[0], 240);
    EXPECT_GT(lit[0], lit[1]);
    EXPECT_GT(lit[1], lit[2]);
    // 0.5 s and 0.7 s make a cycle of 1.2 s. The limit of 15 leaves a little room above full
    // darkness.
    game.advance(0.7); // one whole cycle: all dark again
    for (int o : opacities()) EXPECT_LT(o, 15);
}
