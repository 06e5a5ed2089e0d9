#pragma once
// FramePacer: how many fixed game frames a host's clock has made due. The first reading sets
// the origin; after that every whole interval past it is one frame, at most kMostCatchUp per
// reading: a longer stall skips ahead instead of fast-forwarding the game. A clock that runs
// back makes no frames and does not run them twice later.

#include <cstdint>

class FramePacer {
public:
    static constexpr int kMostCatchUp = 5;

    explicit FramePacer(double intervalMs) : intervalMs_(intervalMs) {}

    // Frames due at `nowMs` (finite), counted as run.
    int due(double nowMs);
    // The next reading starts counting afresh (after a pause, time away is not caught up).
    void restart() { started_ = false; }

private:
    double intervalMs_;
    bool started_ = false;
    double originMs_ = 0;
    int64_t counted_ = 0; // frames accounted for since the origin
};
