// Cold start to the first splash frame, inside one process: every cache and game singleton is
// dropped before each run, then the application object launches and one frame is drawn
// offscreen at the full 750 × 1334 target (what `bubble shot --scene splash --seconds 0` does
// after the process has started).

#include "engine/platform/AudioSilentEngine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "screens/GameSingletons.h"
#include "kit/KivTextureManager.h"
#include "screens/BubbleApp.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void dropEverything() {
    eng::Director::getInstance()->reset();
    KivTextureManager::releaseInstance();
    resetGameSingletons();
    eng::SpriteFrameCache::destroyInstance();
    eng::TextureCache::destroyInstance();
}

void BM_ColdStartToFirstSplashFrame(benchmark::State& state) {
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "bubble-startup-bench";
    std::filesystem::create_directories(dataDir);
    eng::FileUtils::getInstance()->setWritablePath(dataDir.string() + "/");
    eng::Clock::setVirtual(1704067200000LL);
    eng::AudioSilentEngine::install();
    for (auto _ : state) {
        state.PauseTiming();
        dropEverything();
        state.ResumeTiming();
        BubbleApp app;
        app.onLaunch();
        eng::Director* director = eng::Director::getInstance();
        director->mainLoop();
        auto frame = eng::renderOffscreen(director->getRunningScene(), director->getDesignResolutionSize(), 750, 1334);
        benchmark::DoNotOptimize(frame.get());
    }
    dropEverything();
    std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_ColdStartToFirstSplashFrame)->Unit(benchmark::kMillisecond);

} // namespace
