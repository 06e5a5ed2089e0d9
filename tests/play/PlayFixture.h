#pragma once
// Test fixture for the play screen: a GameHarness, the play sheets loaded, a fixture level
// (tests/play/fixtures/levels/<name>.txt) stored as level index 1 and opened on the play
// scene, the tutorial off. Shots go through touches, as a player's do.

#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelSource.h"
#include "play/GameLayer.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class PlayFixture : public ::testing::Test {
public:
    // The level the fixtures are stored as: index 0 is where the first tutorial lives.
    static constexpr int kLevelIndex = 1;
    static LevelSource readLevel(const std::string& name);
    // Stores `level` under the harness's writable folder, first on its asset path.
    static void storeLevelIn(eng::testing::Harness& harness, const LevelSource& level);

protected:
    void SetUp() override;
    void TearDown() override;

    // Stores the fixture level, starts it with `pet` (−1 none) after srand(seed), and runs
    // until aiming is possible. Fails the test when play does not start.
    GameLayer* play(const std::string& name, int pet = -1, unsigned seed = 7);
    // The same for a level already stored.
    GameLayer* startStoredLevel(int pet = -1, unsigned seed = 7);
    void storeLevel(const LevelSource& level) { storeLevelIn(harness, level); }

    // Runs frames until `done` holds; false when `seconds` passed first.
    bool runUntil(const std::function<bool()>& done, double seconds);
    bool waitUntilReady(double seconds = 3);
    // A finger down at `target`, a move and up there.
    void shootToward(const eng::Vec2& target);
    // Shoots at a cell's centre and runs until the next bubble is ready or the level moved on.
    void shootAtCell(int row, int column);
    eng::Vec2 cellPoint(int row, int column) const;

    // The panel on the running scene under TAG_PANEL, or null.
    eng::Node* panel() const;
    // Effects asked for since the last call.
    std::vector<std::string> takeEffects();
    static bool contains(const std::vector<std::string>& files, const std::string& file);
    LevelData* level() const { return LevelData::getInstance(); }

    GameHarness harness;
    eng::Ptr<GameLayer> layer;
};
