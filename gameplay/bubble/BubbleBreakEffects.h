#pragma once
// The break effects of Bubble::bubbleBreak, by kind: what appears where the bubble was, and
// the 10 points a plain break scores. Effects go to the bubble's parent and remove themselves.

class Bubble;

namespace BubbleBreakEffects {

// The ice shatters ("frozen_effect"); the caller turns the bubble into its plain colour.
void frozen(Bubble& bubble);
// A brief, empty fade where the universal bubble was.
void universal(Bubble& bubble);
// The explosion ("bomb_effect").
void bomb(Bubble& bubble);
// A flying "+10", 10 points, and a burst of particles.
void scored(Bubble& bubble);

} // namespace BubbleBreakEffects
