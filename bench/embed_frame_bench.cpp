// A frame through the embedding interface against the window path's frame for the same scene:
// the game updated one frame, drawn where it changed, the changed parts copied into the
// target's pixels, at the desktop window's 450 x 800. The window path is today's software
// window (the Director's frame, the window-mode canvas, row copies into the window's surface);
// the interface is bubble_frame into the same kind of buffer. The ratio is printed at the end.

#include "bench/InterfaceBenchSettings.h"
#include "embed/bubble_embed.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Device.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "gameplay/level/LevelData.h"
#include "screens/GameSingletons.h"
#include "screens/BubbleApp.h"
#include "screens/GameScene.h"
#include "screens/LoadingScene.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using benchgame::kHeight;
using benchgame::kWidth;
using benchgame::kConfigUrl;

using RunFrames = std::function<void(int)>;

// From the launch to the scene: the menu (after the splash), or level 1 in play.
void reach(const std::string& scene, const RunFrames& run) {
    // Both benchmarks come through here with their own way of running frames, so they measure the
    // same scene after the same number of warm-up frames. On the interface path, where a frame is
    // 20 ms, these 80 are 1.6 s of game time.
    run(80);
    if (scene != "play") return;
    // The index counts from 0, so 0 is level 1. It is set before the loading scene is created,
    // which then leads to the play scene.
    LevelData::getInstance()->setLevel(0);
    eng::Director::getInstance()->replaceScene(LoadingScene::create());
    // Steps one frame at a time so that it stops on the frame where the play scene takes over; the
    // cap of 200 keeps a scene that never comes from hanging the run.
    for (int i = 0; i < 200 && !dynamic_cast<GameScene*>(eng::Director::getInstance()->getRunningScene()); ++i) run(1);
    run(100);
}

// The library may call this several times with growing iteration counts, so each call builds the
// app afresh and puts the singletons back. Only the loop over `state` is timed.
void BM_WindowPathFrame(benchmark::State& state, const std::string& scene) {
    eng::testing::Harness harness;
    // Language and configuration address match what benchgame::settings gives the interface's
    // game, so both paths show the same content.
    eng::Device::setLanguageOverride("en");
    resetGameSingletons();
    {
        // The inner block ends the app and the canvas before the singletons are reset below, while
        // the harness outlives both.
        BubbleApp app;
        app.setConfigUrl(kConfigUrl);
        app.onLaunch();
        reach(scene, [&](int n) { harness.runFrames(n); });
        auto canvas = eng::Renderer::createOffscreen(kWidth, kHeight);
        canvas->setWindowMode(true);
        std::vector<uint8_t> window(size_t(kWidth) * kHeight * 4);
        eng::Director* director = eng::Director::getInstance();
        for (auto _ : state) {
            harness.runFrames(1);
            // A frame that changed nothing has no rows to copy, but it still counts as an
            // iteration in the mean.
            if (!canvas->drawFrame({director->getRunningScene()})) continue;
            const SDL_Surface& from = *canvas->getSurface();
            // The source steps by the surface's own pitch, which may be wider than a row of
            // pixels; the target is packed. A rectangle starting at (10, 2) lands at byte (2 * 450
            // + 10) * 4 = 3640.
            for (const eng::Rect& r : canvas->getChangedRects())
                for (int y = int(r.origin.y); y < int(r.getMaxY()); ++y)
                    std::memcpy(&window[(size_t(y) * kWidth + size_t(r.origin.x)) * 4],
                                static_cast<const uint8_t*>(from.pixels) + y * from.pitch + int(r.origin.x) * 4,
                                size_t(r.size.width) * 4);
        }
        director->reset();
    }
    resetGameSingletons();
}

void BM_InterfaceFrame(benchmark::State& state, const std::string& scene, int order) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bubble-embed-bench";
    std::filesystem::remove_all(dir);
    // Set before the game is created, to the same epoch the harness uses; real time comes back
    // after the game is destroyed.
    eng::Clock::setVirtual(eng::testing::Harness::kEpochMs);
    const std::string assets = BUBBLE_RESOURCES_DIR, writable = dir.string();
    bubble_settings s = benchgame::settings(assets, writable, order);
    bubble_game game = 0;
    if (bubble_create(&s, &game) != BUBBLE_OK) {
        state.SkipWithError(bubble_last_error());
        return;
    }
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    // Shared by the warm-up and the timed loop so that time only moves forward: the menu's 80
    // frames end at 1600 ms and the first timed one is at 1620.
    double now = 0;
    reach(scene, [&](int n) {
        for (int i = 0; i < n; ++i) bubble_frame(game, now += 20, pixels.data(), kWidth * 4, nullptr);
    });
    for (auto _ : state) bubble_frame(game, now += 20, pixels.data(), kWidth * 4, nullptr);
    bubble_destroy(game);
    eng::Clock::useRealTime();
    std::filesystem::remove_all(dir);
}

// Mean time per iteration of each benchmark, for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.iterations > 0) seconds_[run.benchmark_name()] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        for (const char* scene : {"menu", "play"}) {
            const auto window = seconds_.find(std::string("WindowPathFrame/") + scene);
            for (const char* order : {"bgra", "rgba"}) {
                const auto embed = seconds_.find(std::string("InterfaceFrame/") + scene + "/" + order);
                // A benchmark left out by a command-line filter has no entry, so its pair is
                // skipped. With 0.0022 s against 0.0020 s the line shows 2.200 ms, 2.000 ms and
                // ratio 1.10.
                if (window == seconds_.end() || embed == seconds_.end() || window->second <= 0) continue;
                std::printf("%s (%s): interface %.3f ms, window path %.3f ms, ratio %.2f (goal <= 1.1)\n", scene, order,
                            embed->second * 1e3, window->second * 1e3, embed->second / window->second);
            }
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv) {
    for (const char* scene : {"menu", "play"}) {
        // These names are the keys printRatios looks up, so the two must change together. The
        // lambdas copy `scene`, a pointer to a string literal, which stays valid until the
        // benchmarks run.
        benchmark::RegisterBenchmark((std::string("WindowPathFrame/") + scene).c_str(),
                                     [scene](benchmark::State& st) { BM_WindowPathFrame(st, scene); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("InterfaceFrame/") + scene + "/bgra").c_str(),
                                     [scene](benchmark::State& st) { BM_InterfaceFrame(st, scene, BUBBLE_PIXELS_BGRA); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("InterfaceFrame/") + scene + "/rgba").c_str(),
                                     [scene](benchmark::State& st) { BM_InterfaceFrame(st, scene, BUBBLE_PIXELS_RGBA); })
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Only after the run, when the reporter has collected the times of both paths.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
