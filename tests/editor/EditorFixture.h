#pragma once
// The editor on a headless harness over a copy of the shipped level sources, driven by taps
// and drags like a designer; the check's workers are the built `bubble`.

#include "editor/EditorBoard.h"
#include "editor/EditorPalette.h"
#include "editor/EditorScene.h"
#include "editor/EditorSession.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class EditorFixture : public ::testing::Test {
protected:
    // Opens level `number` of a fresh copy of resources/levels.
    void openEditor(int number, int checkGames = 2);
    void TearDown() override;

    EditorScene* scene() const { return dynamic_cast<EditorScene*>(harness.runningScene()); }
    void tapButton(const std::string& caption);
    void choose(int kind);
    // One stroke over the cells, in order; `right`: with the mouse's right button.
    void stroke(const std::vector<std::pair<int, int>>& cells, bool right = false);
    int cell(int row, int column) const { return session->draft().level().source.grid.at(row, column); }
    // Runs frames (with real time for the workers) until `done`, for at most `seconds` of wall time.
    bool waitFor(const std::function<bool()>& done, double seconds);
    std::string readFile(const std::filesystem::path& path) const;

    GameHarness harness;
    std::filesystem::path levelsDir;
    std::unique_ptr<EditorSession> session;
};
