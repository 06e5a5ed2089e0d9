#pragma once
// Effects: the short sounds of buttons, shots, pops and rewards.

#include "tools/soundgen/Signal.h"

namespace soundgen::effects {

Signal button();        // soft click-blip
Signal shoot();         // airy "fwip" of a launched bubble
Signal changeBubble();  // two quick wooden blips, a swap
Signal clearBubble();   // bright pop, played many times in a row
Signal noClear();       // low plunk of a bubble that sticks
Signal lightning();     // electric zap sweeping down
Signal punch();         // rubbery boing off a bucket rim
Signal good();          // combo chimes, rising with the combo
Signal great();
Signal excellent();
Signal star();          // ding
Signal heart();         // heartbeat and a warm chime
Signal fireball();      // bomb blast

} // namespace soundgen::effects
