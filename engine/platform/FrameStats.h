#pragma once
// FrameStats: how long the window's frames take — update (timers, actions, physics), draw and
// present, in milliseconds — and the CPU the process uses. A short line for a corner of the
// screen, refreshed twice a second, and a summary for the end (median, 99th percentile, frames
// over the frame budget).

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class FrameStats {
public:
    static constexpr double kBudgetMs = 20;

    FrameStats();

    void record(double updateMs, double drawMs, double presentMs);
    // The corner line, e.g. "frame 3.1 ms (update 1.2, draw 1.7, present 0.2)  cpu 9 %".
    const std::string& cornerText() const { return corner_; }
    // Number of frames recorded.
    size_t frames() const { return total_.size(); }
    // Several lines: frames and seconds, median and 99th percentile of each part and of the
    // whole frame, the frames over budget and the CPU used.
    std::string summary() const;

    // The value below which `share` (0..1) of the samples lie; 0 for none.
    static double percentile(std::vector<float> samples, double share);

private:
    void refreshCorner();

    std::vector<float> update_, draw_, present_, total_;
    double startWall_ = 0, startCpu_ = 0;
    double cornerWall_ = 0, cornerCpu_ = 0;
    size_t cornerFrom_ = 0;
    std::string corner_;
};

} // namespace eng
