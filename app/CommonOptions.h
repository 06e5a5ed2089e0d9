#pragma once
// Applies the options every command shares (--assets, --data-dir, --lang, --ipad) to the engine.

#include "app/Options.h"

void applyCommonOptions(const Options& options);
