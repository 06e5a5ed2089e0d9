#pragma once
// Test fixture for the tutorial: a GameHarness with the play sheets loaded and fixture levels
// (tests/guide/fixtures/levels/<name>.txt) stored as level indices 0..n-1, played on the real
// play scene. The tutorial is on, as for a new player. A probe layer stands in for the game
// when an overlay is tested on a bare scene.

#include "engine/scene/Layer.h"
#include "play/GameLayer.h"
#include "guide/GuideLayer.h"
#include "guide/GuideManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// Claims every touch and counts what reached it.
class TouchProbe : public eng::Layer {
public:
    static eng::Ptr<TouchProbe> create() { return eng::createWith<TouchProbe>(); }
    void onEnter() override;
    int began = 0, ended = 0;
};

class GuideFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A restart of the game (the store stays), with the play sheets loaded again.
    void restartGame();
    // Stores `count` copies of the fixture level as level indices 0 .. count - 1.
    void storeLevels(const std::string& name, int count);
    // Opens the play scene on level `index` and runs until its launcher is filled.
    GameLayer* play(int index);
    // A plain scene with a TouchProbe, for overlays shown without a screen.
    TouchProbe* runBareScene();

    // The overlay on the running scene, or null.
    GuideLayer* overlay() const;
    // Runs frames until `done` holds; false when `seconds` passed first.
    bool runUntil(const std::function<bool()>& done, double seconds);
    // Aims at `target` from `from` (a finger down, moved, up) and waits for the next bubble.
    void shoot(const eng::Vec2& from, const eng::Vec2& target);
    // Taps the middle of the overlay's touch-available rectangle.
    void tapInsideRect();

    GuideManager* guide() const { return GuideManager::getInstance(); }

    GameHarness harness;
    std::string levelFolder;
    GameLayer* layer = nullptr;
};
