// One frame of play (update + offscreen render) with a full board of twelve rows and 300
// falling bubbles in the air, as the headless loop and the Xvfb window run it.
// The "of_budget" counter is the frame's share of the 20 ms a frame may take at 50 fps.

#include "engine/physics/PhysicsBody.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Harness.h"
#include "gameplay/level/LevelFiles.h"
#include "gameplay/level/LevelSource.h"
#include "play/GameLayer.h"
#include "bot/PlaySession.h"
#include "screens/GameSingletons.h"
#include "platform/Host.h"
#include "platform/RecordingHost.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kFallingBubbles = 300;
constexpr int kRows = 12;

void writeStored(const std::filesystem::path& path, const std::string& plain) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string stored = levelfiles::complementBytes(plain);
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
}

// Level index 0 as a full board of colours, stored where the harness looks first.
void storeFullBoard(eng::testing::Harness& harness) {
    LevelSource level;
    level.mode = 2;
    level.requirement = 1;
    level.bullets = 99;
    level.minScore = 1000000;
    level.threeStars = 2000000;
    level.grid.columns = 10;
    level.grid.rows = kRows;
    for (int r = 0; r < kRows; ++r) {
        std::vector<int> row;
        for (int c = 0; c < 10; ++c) row.push_back(r % 2 != 0 && c == 9 ? 0 : (r / 2 + c) % 5 + 1);
        level.grid.cells.push_back(row);
    }
    const std::string folder = harness.writableDir() + "bench-levels/";
    std::filesystem::create_directories(folder + "maps");
    writeStored(folder + "maps/map_1.kiv", levelfiles::formatGridText(level.grid));
    writeStored(folder + "maps/map_file.kiv", formatLevelTable({level}));
    harness.addAssetDir(folder);
}

// 300 bubbles in the air over the board's lower half and the open sky. They float (no gravity)
// so that the same 300 stay up for every measured frame instead of landing in the buckets.
void releaseFallingBubbles(GameLayer* layer) {
    for (int n = 0; n < kFallingBubbles; ++n) {
        eng::Ptr<PhysicsBubble> bubble = PhysicsBubble::createWithIndex(n % 5 + 1);
        bubble->setPosition(40 + static_cast<float>(std::rand() % 670), 450 + static_cast<float>(std::rand() % 700));
        bubble->getPhysicsBody()->setGravityEnable(false);
        bubble->getPhysicsBody()->setVelocity(
            eng::Vec2(static_cast<float>(std::rand() % 61 - 30), static_cast<float>(std::rand() % 61 - 30)));
        layer->addPhysicsBubble(bubble);
    }
}

void BM_PlayFrameFullBoardAndFallingBubbles(benchmark::State& state) {
    double seconds = 0, updateSeconds = 0;
    {
        eng::testing::Harness harness;
        RecordingHost host;
        Host::setCurrent(&host);
        resetGameSingletons();
        storeFullBoard(harness);
        GameLayer* layer = PlaySession::open(harness, 0, -1, 1);
        if (!layer) {
            state.SkipWithError("no play screen");
            return;
        }
        harness.advance(3);
        auto renderer = eng::Renderer::createOffscreen(750, 1334);
        eng::Director* director = eng::Director::getInstance();
        releaseFallingBubbles(layer);
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            harness.runFrames(1);
            const auto updated = std::chrono::steady_clock::now();
            renderer->beginFrame();
            renderer->renderScene(director->getRunningScene());
            renderer->endFrame();
            const auto drawn = std::chrono::steady_clock::now();
            updateSeconds += std::chrono::duration<double>(updated - start).count();
            seconds += std::chrono::duration<double>(drawn - start).count();
        }
        state.counters["bubbles_on_board"] = static_cast<double>(layer->getBoard()->getBubbles().size());
        state.counters["falling"] = static_cast<double>(layer->getFallingBubbles().size());
    }
    resetGameSingletons();
    Host::setCurrent(nullptr);
    const double frames = static_cast<double>(state.iterations());
    state.counters["of_budget"] = seconds / frames / 0.02;
    state.counters["update_ms"] = updateSeconds / frames * 1000;
}

} // namespace

BENCHMARK(BM_PlayFrameFullBoardAndFallingBubbles)->Unit(benchmark::kMillisecond);
