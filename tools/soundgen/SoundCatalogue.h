#pragma once
// SoundCatalogue: every sound file the game plays, the recipe that makes it and how it is
// finished (loudness, container).

#include "tools/soundgen/Signal.h"

#include <string>
#include <vector>

namespace soundgen {

enum class Container { Wav, Mp3 };

struct SoundRecipe {
    std::string path;   // relative to the resources root
    Container container;
    Signal (*make)();
    float peak;         // loudest sample after normalising
    bool loop;          // loops keep their edges as they are, so the seam stays seamless
};

const std::vector<SoundRecipe>& soundCatalogue();

// The finished signal: normalised, and with click-free edges unless it loops.
Signal renderRecipe(const SoundRecipe& recipe);

} // namespace soundgen
