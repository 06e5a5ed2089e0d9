/*
 * Puts a level on disk and plays it through the real play screen. A level goes from a text fixture
 * through the parser into the stored file format, and PlaySession then opens it from there, so
 * storing has to come before starting. The opened screen is kept in layer, which the shooting and
 * waiting helpers use and which must be set before they are called. Time moves only when frames
 * are run.
 */
#include "PlayFixture.h"

#include "engine/platform/AudioSilentEngine.h"
#include "engine/scene/Scene.h"
#include "gameplay/level/LevelFiles.h"
#include "bot/PlaySession.h"
#include "ui/PanelTags.h"


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
void writeStored(const fs::path& path, const std::string& plain) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Level files are kept with their bytes complemented, so the plain text is converted before
    // writing. Binary mode keeps those bytes exactly as they are.
    const std::string stored = levelfiles::complementBytes(plain);
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
}
} // namespace

void PlayFixture::SetUp() {
    takeEffects();
}

void PlayFixture::TearDown() { layer = nullptr; }

LevelSource PlayFixture::readLevel(const std::string& name) {
    std::ifstream in(std::string(BUBBLE_TEST_DIR) + "/fixtures/levels/" + name + ".txt");
    std::stringstream text;
    text << in.rdbuf();
    LevelSource level;
    std::string problem;
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(parseLevelSource(text.str(), level, problem)) << name << ": " << problem;
    return level;
}

void PlayFixture::storeLevelIn(eng::testing::Harness& harness, const LevelSource& source) {
    const std::string levelFolder = harness.writableDir() + "levels/";
    fs::create_directories(levelFolder + "maps");
    harness.addAssetDir(levelFolder);
    // Writes the same level into each place up to the tested one. Files are numbered from 1, so
    // index 0 becomes map_1.kiv and the tested level is map_ followed by kLevelIndex + 1.
    const std::vector<LevelSource> levels(kLevelIndex + 1, source);
    for (size_t i = 0; i < levels.size(); ++i)
        writeStored(fs::path(levelFolder) / "maps" / ("map_" + std::to_string(i + 1) + ".kiv"),
                    levelfiles::formatGridText(levels[i].grid));
    writeStored(fs::path(levelFolder) / "maps" / "map_file.kiv", formatLevelTable(levels));
}

GameLayer* PlayFixture::play(const std::string& name, int pet, unsigned seed) {
    storeLevel(readLevel(name));
    return startStoredLevel(pet, seed);
}

GameLayer* PlayFixture::startStoredLevel(int pet, unsigned seed) {
    layer = PlaySession::open(harness, kLevelIndex, pet, seed);
    EXPECT_NE(layer, nullptr) << "no play screen";
    if (!layer) return nullptr;
    EXPECT_TRUE(waitUntilReady(6)) << "the level never became playable";
    // Drops the sounds of the opening, so a test hears only what it causes.
    takeEffects();
    return layer.get();
}

bool PlayFixture::runUntil(const std::function<bool()>& done, double seconds) {
    // Adding 0.5 rounds to the nearest frame: a quotient of 119.99 gives 120 and not 119. The
    // condition is tested before each frame and once after the last, so a time of 0 still tests it
    // once.
    for (int frames = static_cast<int>(seconds / eng::testing::Harness::kFrame + 0.5); frames > 0; --frames) {
        if (done()) return true;
        harness.runFrames(1);
    }
    return done();
}

bool PlayFixture::waitUntilReady(double seconds) {
    return runUntil([this] { return layer->getGameState() == GAME_STATE_PLAYING && layer->getIsReadyToShoot(); },
                    seconds);
}

void PlayFixture::shootToward(const eng::Vec2& target) {
    harness.touchDown(target);
    harness.runFrames(1);
    harness.touchMove(target);
    harness.touchUp(target);
}

void PlayFixture::shootAtCell(int row, int column) {
    shootToward(cellPoint(row, column));
    // Waits for the shot to leave first. Without this, the next wait could see the ready state
    // from before the shot and end at once.
    runUntil([this] { return !layer->getIsReadyToShoot(); }, 0.2);
    // Ends when the board has dealt with the bubble and the next can be shot, or when the game is
    // over or its loop has stopped. Running out of time is not reported, so the caller has to
    // check the result.
    runUntil([this] {
        return (layer->getIsReadyToShoot() && layer->getBoard()->getHasHandledShootBubble()) ||
               layer->getGameState() != GAME_STATE_PLAYING || !layer->isLoopScheduled();
    }, 4);
}

eng::Vec2 PlayFixture::cellPoint(int row, int column) const {
    BubbleMapPanel* board = layer->getBoard();
    // Touches are given in world coordinates, so the cell's centre is converted from the board's
    // own space.
    return board->convertToWorldSpace(board->getCellCentre(row, column));
}

eng::Node* PlayFixture::panel() const {
    eng::Scene* scene = harness.runningScene();
    return scene ? scene->getChildByTag(TAG_PANEL) : nullptr;
}

std::vector<std::string> PlayFixture::takeEffects() {
    eng::AudioSilentEngine* audio = harness.audio();
    std::vector<std::string> files = audio ? audio->effectFiles() : std::vector<std::string>{};
    // Clearing after the copy means each sound is handed out once.
    if (audio) audio->clearRequests();
    return files;
}

bool PlayFixture::contains(const std::vector<std::string>& files, const std::string& file) {
    return std::find(files.begin(), files.end(), file) != files.end();
}
