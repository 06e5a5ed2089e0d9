#pragma once
// What the panel tests share: the game's harness with the play sheets loaded, a level set up
// in LevelData, and a bare scene that carries the top bar, so the back key travels the same
// route as in play. Panels are opened as their openers open them and driven by taps.

#include "tests/screens/ScreenTestSupport.h"

#include "gameplay/level/LevelData.h"
#include "panels/GameTopLayer.h"
#include "progress/GameData.h"
#include "ui/PanelTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PanelFixture : public ::testing::Test {
protected:
    // Built levels used: index 0 counts bubbles, index 7 is the first against the clock.
    static constexpr int kCountLevel = 0;
    static constexpr int kTimeLevel = 7;

    void SetUp() override;
    static void loadSheets();

    // Opens `panel` on the running scene in its slot; returns it.
    template <class T>
    T* open(eng::Ptr<T> panel, int tag = TAG_PANEL, int z = Z_PANEL) {
        EXPECT_TRUE(panel) << "the panel was not built";
        if (panel) game.scene()->addChild(panel, z, tag);
        return panel.get();
    }
    template <class T = eng::Node>
    T* panel(int tag = TAG_PANEL) const { return game.panel<T>(tag); }

    // Drops the game's singletons as a restart of the game does and loads the sheets again.
    void restartGame();
    void setCoins(int coins);
    int coins() const { return static_cast<int>(GameData::getInstance()->getPlayerMoney().getValue()); }
    LevelData* level() const { return LevelData::getInstance(); }
    // The text a toast of `key` shows.
    static std::string textOf(const std::string& key);
    // Sound effects asked for since the last call.
    std::vector<std::string> takeEffects();
    static bool has(const std::vector<std::string>& files, const std::string& file);
    // The next advertisement is allowed by the pacing and the host shows it (or not).
    void adAnswers(bool shown);
    // Runs until the level map is up and has had time to open a briefing; the briefing or null.
    eng::Node* briefingAfterLeaving();
    // Brightness (r + g + b) of the running scene's picture at a design point.
    int brightnessAt(const eng::Vec2& point);
    // Writes the running scene to <build>/panels-shots/<name> for review.
    void shoot(const std::string& name);

    ScreenHarness game;
    // The play screen's stand-in: the layer the bars sit in, under every panel of the scene.
    eng::Layer* screen = nullptr;
    GameTopLayer* topBar = nullptr;
    int pauses = 0; // how often the top bar asked for the pause
};
