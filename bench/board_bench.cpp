// The board's per-shot work on a full 10 x 20 board: the aiming trail's flight test (300
// probes) and one shot that breaks a large group and drops a large cluster.

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "gameplay/board/BubbleMapPanel.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelFiles.h"
#include "kit/KivTextureManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 20;
constexpr float kTop = 1334 * 0.89f + 14 * 64; // the lowest rows hang in view

// Row 0 of colour 1 holds a single band of red (row 1) that holds everything below it; one
// empty cell under the red band lets the shot land there.
MapData fullBoard(bool withLandingGap) {
    MapData grid;
    grid.columns = kColumns;
    grid.rows = kRows;
    grid.cells.assign(kRows, std::vector<int>(kColumns, 0));
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            // Odd rows have nine places, so their last cell stays 0.
            if (r % 2 == 1 && c == kColumns - 1) continue;
            // Below row 1 the colours are 3 to 5, for example 3 + (2 + 1) % 3 = 3 at row 2, column
            // 1. Colour 2 therefore occurs only in the red band, and a shot of colour 2 matches
            // nothing else.
            grid.cells[r][c] = r == 0 ? 1 : r == 1 ? 2 : 3 + (r + c) % 3;
        }
    if (withLandingGap) grid.cells[2][0] = 0;
    return grid;
}

// Sets up what a board needs to live: map files in a temporary folder, textures, a running scene
// and the chosen level. The boards' callback captures this object, so it must outlive them.
class BoardWorld {
public:
    explicit BoardWorld(bool withLandingGap) {
        folder_ = std::filesystem::temp_directory_path() / "bubble-board-bench";
        std::filesystem::create_directories(folder_ / "maps");
        write("map_1.kiv", levelfiles::formatGridText(fullBoard(withLandingGap)));
        write("map_file.kiv", R"({"json_map_mode": [2]})");
        harness_.addAssetDir(folder_.string());
        KivTextureManager::getInstance()->addTextureByPlistFile("game/bubble.plist", "game/bubble.png");
        KivTextureManager::getInstance()->addTextureByPlistFile("game/game_effect.plist", "game/game_effect.png");
        KivTextureManager::getInstance()->addTextureByPlistFile("game/game.plist", "game/game.png");
        scene_ = eng::Scene::create();
        harness_.runScene(scene_);
        // Comes last, once the map files are written and their folder is registered as an asset
        // directory.
        LevelData::getInstance()->setLevel(0);
    }
    ~BoardWorld() {
        // This body runs before the members are destroyed, so the textures are released while the
        // harness still exists.
        KivTextureManager::releaseInstance();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    eng::Ptr<BubbleMapPanel> newBoard() {
        eng::Ptr<BubbleMapPanel> board = BubbleMapPanel::create();
        board->setPosition(0, kTop);
        board->setCallbacks(nullptr, [this](eng::Ref*) { ++fallen; });
        scene_->addChild(board);
        return board;
    }
    eng::Scene* scene() const { return scene_.get(); }
    int fallen = 0;

private:
    void write(const std::string& name, const std::string& plain) {
        // Binary mode keeps the converted bytes from being altered by newline translation.
        std::ofstream out(folder_ / "maps" / name, std::ios::binary);
        out << levelfiles::complementBytes(plain);
    }

    eng::testing::Harness harness_;
    std::filesystem::path folder_;
    eng::Ptr<eng::Scene> scene_;
};

void BM_FlightTest300ProbesFullBoard(benchmark::State& state) {
    BoardWorld world(false);
    eng::Ptr<BubbleMapPanel> board = world.newBoard();
    // A slanted trail from the launcher up into the board's lowest rows.
    std::vector<eng::Vec2> probes;
    // The probes run from (100, 150) to about (638, 1047), so the early ones meet empty space and
    // the later ones approach the bubbles.
    for (int i = 0; i < 300; ++i) probes.emplace_back(100.0f + 1.8f * i, 150.0f + 3.0f * i);
    int hits = 0;
    for (auto _ : state) {
        for (const eng::Vec2& p : probes) hits += board->hasCollidedWithBubblesInMap(p);
        // Keeps the compiler from dropping the calls because their result is otherwise unused.
        benchmark::DoNotOptimize(hits);
    }
    // Counting each probe as an item makes the reported rate one of probes, not of whole trails.
    state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_FlightTest300ProbesFullBoard)->Unit(benchmark::kMicrosecond);

void BM_ShotBreaksGroupAndDropsCluster(benchmark::State& state) {
    BoardWorld world(true);
    int dropped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The shot uses up the board, so each round gets a new one, built while the timer is
        // paused.
        eng::Ptr<BubbleMapPanel> board = world.newBoard();
        // Row 2, column 0 is the gap left by fullBoard. The conversion needs the board already
        // placed in the scene.
        const eng::Vec2 landing = board->convertToWorldSpace(board->getCellCentre(2, 0));
        world.fallen = 0;
        state.ResumeTiming();
        // Colour 2 lands against the red band of nine. Once that band breaks, the 170 bubbles in
        // the rows below it have lost their hold.
        board->addShootOutBubbleToMap(static_cast<int>(landing.x), static_cast<int>(landing.y), 2, 90);
        board->handleShootedBubble(0);
        state.PauseTiming();
        // Overwritten each round, so the counter reports the last shot and not a sum.
        dropped = world.fallen;
        board->removeFromParent();
        // Clears whatever else the shot left in the scene, so later rounds do not carry the
        // remains of earlier ones.
        world.scene()->removeAllChildren();
        state.ResumeTiming();
    }
    state.counters["dropped"] = dropped;
}
BENCHMARK(BM_ShotBreaksGroupAndDropsCluster)->Unit(benchmark::kMicrosecond);

} // namespace
