/*
 * Lets tests work the level editor through touches and frames on a private copy of the shipped
 * levels. openEditor has to come first: it fills the folder, builds the session and runs the scene
 * in which the input helpers look up their targets. The scene is given a bare pointer to the
 * session, so teardown resets the director before it frees the session.
 */
#include "EditorFixture.h"

#include "engine/platform/Director.h"
#include "engine/scene/MenuItem.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

void EditorFixture::openEditor(int number, int checkGames) {
    levelsDir = fs::path(harness.writableDir()) / "levels";
    fs::create_directories(levelsDir);
    // Overwriting means that a second openEditor in the same test starts from the shipped levels
    // again, not from earlier saves.
    for (const auto& entry : fs::directory_iterator(fs::path(BUBBLE_TEST_DIR) / ".." / ".." / "resources" / "levels"))
        fs::copy_file(entry.path(), levelsDir / entry.path().filename(), fs::copy_options::overwrite_existing);
    EditorSession::Settings settings;
    settings.levelsDir = levelsDir.string();
    settings.level = number;
    settings.program = std::string(BUBBLE_BINARY_DIR) + "/bubble";
    settings.checkGames = checkGames;
    settings.checkJobs = 2;
    session = std::make_unique<EditorSession>(settings);
    harness.runScene(EditorScene::create(session.get()));
    ASSERT_NE(scene(), nullptr);
}

void EditorFixture::TearDown() {
    eng::Director::getInstance()->reset();
    session.reset();
}

void EditorFixture::tapButton(const std::string& caption) {
    ASSERT_NE(scene(), nullptr);
    eng::MenuItem* item = scene()->buttonNamed(caption);
    ASSERT_NE(item, nullptr) << caption;
    harness.tap(item->convertToWorldSpaceAR(eng::Vec2::ZERO));
    harness.runFrames(1);
}

void EditorFixture::choose(int kind) {
    harness.tap(scene()->palette()->swatchCentre(kind));
    harness.runFrames(1);
    ASSERT_EQ(session->kind(), kind);
}

// A single cell is a press and a release on the same spot, without a move. Each event gets its own
// frame.
void EditorFixture::stroke(const std::vector<std::pair<int, int>>& cells, bool right) {
    ASSERT_FALSE(cells.empty());
    EditorBoard* board = scene()->board();
    harness.touchDown(board->cellCentre(cells.front().first, cells.front().second), 0, right);
    harness.runFrames(1);
    for (size_t i = 1; i < cells.size(); ++i) {
        harness.touchMove(board->cellCentre(cells[i].first, cells[i].second));
        harness.runFrames(1);
    }
    harness.touchUp(board->cellCentre(cells.back().first, cells.back().second));
    harness.runFrames(1);
}

// The condition is tested before the deadline, so a result that is already there counts even with
// no time left. The sleep gives the worker processes real time between frames.
bool EditorFixture::waitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        harness.runFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string EditorFixture::readFile(const fs::path& path) const {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
