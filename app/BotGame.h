#pragma once
// One headless game of `options.level` by the bot, the way `sim`, `balance` and the benchmark
// play it: a fresh harness, a host without services, and a throwaway record unless
// --data-dir names one (the player's own record would change the game).

#include "app/Options.h"
#include "bot/PlayBot.h"

// Virtual seconds a game may take before it counts as not finished (unless --seconds says).
constexpr double kBotGameLimitSeconds = 900;
double botGameLimitSeconds(const Options& options);

// False when the play screen did not come up.
bool playBotGame(const Options& options, unsigned seed, PlayBot::Result& result);
