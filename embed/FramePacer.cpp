#include "embed/FramePacer.h"

#include <cmath>

int FramePacer::due(double nowMs) {
    if (!started_) {
        started_ = true;
        originMs_ = nowMs;
        counted_ = 0;
        return 0;
    }
    const double passed = std::floor((nowMs - originMs_) / intervalMs_);
    if (!(passed > double(counted_))) return 0;
    const double wanted = passed - double(counted_);
    if (wanted > kMostCatchUp) {
        // Fallen behind: the frames past the catch-up are dropped, the origin moves with them.
        originMs_ = nowMs;
        counted_ = 0;
        return kMostCatchUp;
    }
    counted_ += int64_t(wanted);
    return int(wanted);
}
