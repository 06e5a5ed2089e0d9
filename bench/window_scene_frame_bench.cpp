// The desktop window's frame on the three screens a player idles on: the menu, the map with
// level 1's briefing open, and level 1 in play; and the bot playing from level 1 (the demo).
// Each is the interface's frame at 50 fps into a 450 x 800 window buffer, as `bubble play`
// draws under Xvfb. A fixed number of frames per run,
// each through windowFrame(), so an instruction count stays comparable between builds:
//   valgrind --tool=callgrind --toggle-collect='*windowFrame*' build/bench/window_scene_frame_bench
//            --benchmark_filter=menu     (one line)
// gives the instructions of kFrames frames.

#include "bench/InterfaceBenchSettings.h"
#include "embed/bubble_embed.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/testing/Harness.h"
#include "gameplay/level/LevelData.h"
#include "screens/GameScene.h"
#include "screens/LoadingScene.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using benchgame::kHeight;
using benchgame::kWidth;
constexpr int kFrames = 250; // five seconds of the game

struct Window {
    bubble_game game = 0;
    std::vector<uint8_t> pixels = std::vector<uint8_t>(size_t(kWidth) * kHeight * 4);
    double now = 0;
    double changedPixels = 0; // summed over the measured frames
};

__attribute__((noinline)) void windowFrame(Window& w) {
    bubble_frame_info info;
    bubble_frame(w.game, w.now += 20, w.pixels.data(), kWidth * 4, &info);
    for (int i = 0; i < info.rect_count; ++i) w.changedPixels += double(info.rects[i].w) * info.rects[i].h;
}

void run(Window& w, int frames) {
    for (int i = 0; i < frames; ++i) bubble_frame(w.game, w.now += 20, w.pixels.data(), kWidth * 4, nullptr);
}

void BM_WindowSceneFrame(benchmark::State& state, const std::string& scene) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bubble-window-scene-bench";
    std::filesystem::remove_all(dir);
    eng::Clock::setVirtual(eng::testing::Harness::kEpochMs);
    const std::string assets = BUBBLE_RESOURCES_DIR, writable = dir.string();
    bubble_settings s = benchgame::settings(assets, writable, BUBBLE_PIXELS_BGRA);
    s.start_level = scene == "map" ? 1 : 0;
    if (scene == "demo") s.start_scene = BUBBLE_START_DEMO;
    Window w;
    if (bubble_create(&s, &w.game) != BUBBLE_OK) {
        state.SkipWithError(bubble_last_error());
        return;
    }
    run(w, 300); // splash, then the menu (or the map and its briefing) settled
    if (scene == "play") {
        LevelData::getInstance()->setLevel(0);
        eng::Director::getInstance()->replaceScene(LoadingScene::create());
        for (int i = 0; i < 200 && !dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene()); ++i)
            run(w, 1);
        run(w, 150);
    }
    for (auto _ : state) windowFrame(w);
    // The share of the window redrawn and copied in a frame, on average.
    state.counters["changed"] = w.changedPixels / double(state.iterations()) / (double(kWidth) * kHeight);
    bubble_destroy(w.game);
    eng::Clock::useRealTime();
    std::filesystem::remove_all(dir);
}

} // namespace

BENCHMARK_CAPTURE(BM_WindowSceneFrame, menu, std::string("menu"))->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSceneFrame, map, std::string("map"))->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSceneFrame, play, std::string("play"))->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowSceneFrame, demo, std::string("demo"))->Iterations(kFrames)->Unit(benchmark::kMillisecond);
