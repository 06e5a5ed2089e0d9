#pragma once
// Counter arithmetic of the record: every count is stored as a 32-bit int, so a sum stops at
// that range instead of wrapping round (a rich player must not come back with nothing).

#include <algorithm>
#include <climits>
#include <cstdint>

namespace saturating {

// a + b, held within [low, INT_MAX].
inline int add(int64_t a, int64_t b, int low = 0) {
    return static_cast<int>(std::clamp<int64_t>(a + b, low, INT_MAX));
}

// A stored number read back: out-of-range values stop at the int range's ends.
inline int fromStored(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

} // namespace saturating
