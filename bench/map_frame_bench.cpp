// One frame of the level map as a returning player sees it (sea tiles, the stone path, 70
// buttons, waves, islands and drifting clouds), updated and drawn at the full 750 × 1334.

#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "guide/GuideManager.h"
#include "kit/KivTextureManager.h"
#include "progress/GameData.h"
#include "screens/ChooseLevelScene.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MapFrame(benchmark::State& state) {
    eng::testing::Harness harness;
    KivTextureManager::getInstance()->addTextureByPlistFile("common/prompt.plist", "common/prompt.png");
    GuideManager::getInstance()->setIsGuideOpened(false);
    GameData::getInstance()->setHighestUnlockedLevel(30);
    GameData::getInstance()->setCurrentLevel(30);
    harness.runScene(ChooseLevelScene::create());
    harness.advance(2);
    auto renderer = eng::Renderer::createOffscreen(750, 1334);
    eng::Director* director = eng::Director::getInstance();
    for (auto _ : state) {
        director->mainLoop();
        renderer->beginFrame();
        renderer->renderScene(director->getRunningScene());
    }
    state.counters["drawn"] = renderer->getDrawCount();
    state.counters["skipped"] = renderer->getSkippedCount();
    director->reset();
    KivTextureManager::releaseInstance();
    GuideManager::releaseInstance();
}

} // namespace

BENCHMARK(BM_MapFrame)->Unit(benchmark::kMillisecond);
