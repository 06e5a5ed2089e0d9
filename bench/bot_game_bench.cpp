// One whole bot game of level 1 on a fresh headless play scene, exactly as `bubble sim` plays
// it. "x_real_time" is game seconds per wall second on one core; it should stay above 1000.

#include "app/BotGame.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_BotGameLevel1(benchmark::State& state) {
    Options options;
    options.command = "sim";
    options.level = 1;
    double gameSeconds = 0, wallSeconds = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PlayBot::Result result;
        if (!playBotGame(options, seed++, result)) {
            state.SkipWithError("no play screen");
            break;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += result.seconds;
    }
    state.counters["x_real_time"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
}

} // namespace

BENCHMARK(BM_BotGameLevel1)->Unit(benchmark::kMillisecond)->Iterations(20);
