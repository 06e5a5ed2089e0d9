#pragma once
// Applies the options every command shares (--assets, --data-dir, --lang, --ipad) to the engine.

#include "app/Options.h"

#include <string>

void applyCommonOptions(const Options& options);

// Why `options.level` cannot be played (no grid file, or one that does not load), or "".
std::string unplayableLevelReason(const Options& options);
