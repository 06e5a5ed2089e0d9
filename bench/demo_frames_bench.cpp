// The page's 30 s demo, natively: the bot plays from level 1's briefing through the embedding
// interface at a phone's 750 x 1334 (375 x 667 at pixel ratio 2), called at 60 Hz as a browser's
// animation frames call it, made as the page makes it (the game's own stand-ins for the host's
// services, sound) and with pictures decoded in what is left of each frame as the page does.
// Each bubble_frame is timed; the counters give the median, 99th percentile, longest and the
// frames over the 20 ms budget, and the longest frames are listed with the screen they showed
// and their split into running and drawing.

#include "bench/InterfaceBenchSettings.h"
#include "embed/DesktopExtras.h"
#include "embed/bubble_embed.h"
#include "engine/platform/Clock.h"
#include "engine/render/PictureDecoder.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 750, kHeight = 1334;
constexpr double kCallMs = 1000.0 / 60;
constexpr double kDemoSeconds = 30;
constexpr double kBudgetMs = 20;
constexpr size_t kListed = 8;

struct TimedFrame {
    double atMs = 0; // demo time
    double totalMs = 0;
    desktopextras::FrameTimes split;
    std::string screen;
};

double percentile(std::vector<double> v, double share) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(share * double(v.size())))];
}

std::vector<TimedFrame> playDemo(bubble_game game) {
    std::vector<uint8_t> pixels(size_t(kWidth) * kHeight * 4);
    std::vector<TimedFrame> frames;
    bubble_frame_info info;
    for (double now = 0; now < kDemoSeconds * 1000; now += kCallMs) {
        const auto start = std::chrono::steady_clock::now();
        bubble_frame(game, now, pixels.data(), kWidth * 4, &info);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        frames.push_back({now, ms, desktopextras::lastFrameTimes(game), desktopextras::screenName(game)});
    }
    return frames;
}

void BM_PageDemoFrames(benchmark::State& state) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bubble-demo-frames-bench";
    const std::string assets = BUBBLE_RESOURCES_DIR, writable = dir.string();
    std::vector<TimedFrame> frames;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        eng::Clock::setVirtual(eng::testing::Harness::kEpochMs);
        eng::PictureDecoder::start(0); // the page has no threads
        bubble_settings s = benchgame::settings(assets, writable, BUBBLE_PIXELS_RGBA);
        s.width = kWidth; // the page's phone, at its pixel ratio
        s.height = kHeight;
        s.density = 2;
        s.start_scene = BUBBLE_START_DEMO;
        // As the page makes it: the game's own stand-ins for the host's services, and sound.
        s.builtin_services = 1;
        s.audio_sample_rate = 44100;
        s.audio_channels = 2;
        bubble_game game = 0;
        if (bubble_create(&s, &game) != BUBBLE_OK) {
            state.SkipWithError(bubble_last_error());
            break;
        }
        frames = playDemo(game);
        bubble_destroy(game);
        eng::PictureDecoder::stop();
        eng::Clock::useRealTime();
    }
    std::filesystem::remove_all(dir);
    if (frames.empty()) return;
    std::vector<double> totals;
    for (const TimedFrame& f : frames) totals.push_back(f.totalMs);
    state.counters["median_ms"] = percentile(totals, 0.5);
    state.counters["p99_ms"] = percentile(totals, 0.99);
    state.counters["longest_ms"] = *std::max_element(totals.begin(), totals.end());
    state.counters["over_20ms"] = double(std::count_if(totals.begin(), totals.end(), [](double t) { return t > kBudgetMs; }));
    std::sort(frames.begin(), frames.end(), [](const TimedFrame& a, const TimedFrame& b) { return a.totalMs > b.totalMs; });
    std::printf("longest frames of the demo:\n");
    for (size_t i = 0; i < std::min(kListed, frames.size()); ++i)
        std::printf("  %6.2f s  %6.2f ms (run %.2f, draw %.2f)  %s\n", frames[i].atMs / 1000, frames[i].totalMs,
                    frames[i].split.updateMs, frames[i].split.drawMs, frames[i].screen.c_str());
}
BENCHMARK(BM_PageDemoFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
