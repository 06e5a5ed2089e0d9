/*
 * Collects the timings of each frame and turns them into text. record appends one sample to each
 * of four parallel vectors, so an index means the same frame in all of them, and every sample is
 * kept for the summary. The corner line covers only the samples from cornerFrom_ on, and
 * refreshCorner moves that start together with its wall and CPU readings. summary measures from
 * construction instead, so time between frames counts too.
 */
#include "engine/platform/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace eng {

namespace {

double wallSeconds() {
    using namespace std::chrono;
    // A steady clock keeps intervals right when the system time is changed.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// User and system CPU of the whole process (every thread), in seconds.
double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr double kCornerSeconds = 0.5;

} // namespace

FrameStats::FrameStats() {
    startWall_ = cornerWall_ = wallSeconds();
    startCpu_ = cornerCpu_ = cpuSeconds();
    corner_ = "frame - ms";
}

void FrameStats::record(double updateMs, double drawMs, double presentMs) {
    update_.push_back(float(updateMs));
    draw_.push_back(float(drawMs));
    present_.push_back(float(presentMs));
    total_.push_back(float(updateMs + drawMs + presentMs));
    // Tested only when a frame is recorded, so the line stands still while no frames arrive.
    if (wallSeconds() - cornerWall_ >= kCornerSeconds) refreshCorner();
}

void FrameStats::refreshCorner() {
    const double wall = wallSeconds(), cpu = cpuSeconds();
    const size_t n = total_.size() - cornerFrom_;
    auto mean = [&](const std::vector<float>& v) {
        return n ? std::accumulate(v.begin() + long(cornerFrom_), v.end(), 0.0) / double(n) : 0.0;
    };
    char line[160];
    // CPU time is divided by wall time, so several busy threads can exceed 100: 0.6 s of CPU in
    // 0.5 s shows 120 %.
    std::snprintf(line, sizeof line, "frame %.1f ms (update %.1f, draw %.1f, present %.1f)  cpu %.0f %%", mean(total_),
                  mean(update_), mean(draw_), mean(present_), 100 * (cpu - cornerCpu_) / std::max(1e-6, wall - cornerWall_));
    corner_ = line;
    cornerWall_ = wall;
    cornerCpu_ = cpu;
    cornerFrom_ = total_.size();
}

double FrameStats::percentile(std::vector<float> samples, double share) {
    if (samples.empty()) return 0;
    // Nearest rank, turned into an index from zero: 5 samples at 0.5 give ceil(2.5) = 3, so index
    // 2, the middle one. A share of 0 skips the subtraction, which would wrap below zero.
    const size_t at = std::min(samples.size() - 1, size_t(std::ceil(share * double(samples.size()))) - (share > 0 ? 1 : 0));
    // This reorders the samples, which is why they are taken by value: the stored vectors must
    // keep frame order.
    std::nth_element(samples.begin(), samples.begin() + long(at), samples.end());
    return samples[at];
}

std::string FrameStats::summary() const {
    const double seconds = wallSeconds() - startWall_;
    const double cpu = cpuSeconds() - startCpu_;
    const long over = std::count_if(total_.begin(), total_.end(), [](float ms) { return ms > kBudgetMs; });
    char text[640];
    auto part = [&](const char* name, const std::vector<float>& v, char* out, size_t size) {
        std::snprintf(out, size, "  %-8s median %5.2f ms   99th percentile %5.2f ms   max %6.2f ms\n", name,
                      percentile(v, 0.5), percentile(v, 0.99), v.empty() ? 0.0 : double(*std::max_element(v.begin(), v.end())));
    };
    char lines[4][128];
    part("frame", total_, lines[0], sizeof lines[0]);
    part("update", update_, lines[1], sizeof lines[1]);
    part("draw", draw_, lines[2], sizeof lines[2]);
    part("present", present_, lines[3], sizeof lines[3]);
    std::snprintf(text, sizeof text,
                  "frame stats: %zu frames in %.1f s\n%s%s%s%s  over the %.0f ms budget: %ld frames\n"
                  "  cpu: %.1f s, %.0f %% of a core\n",
                  total_.size(), seconds, lines[0], lines[1], lines[2], lines[3], kBudgetMs, over, cpu,
                  100 * cpu / std::max(1e-6, seconds));
    return text;
}

} // namespace eng
