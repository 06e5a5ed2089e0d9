#pragma once
// The one live game, for the interface's own files: found by its handle on the game's thread.

#include "embed/bubble_embed.h"

class EmbeddedGame;

namespace embedregistry {

// Null, with the status (and the last error) set, when the handle is dead or the thread wrong.
EmbeddedGame* gameOnItsThread(bubble_game handle, int& status);

} // namespace embedregistry
