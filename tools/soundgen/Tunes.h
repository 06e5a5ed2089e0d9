#pragma once
// Tunes: the two music loops and the win / lose jingles, written as scores.

#include "tools/soundgen/Signal.h"

namespace soundgen::tunes {

Signal menuLoop();     // 16 s, loops seamlessly
Signal ingameLoop();   // about 14.5 s, loops seamlessly
Signal success();
Signal failure();

} // namespace soundgen::tunes
