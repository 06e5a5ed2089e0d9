/*
 * Ties each output path to the function that synthesises it, and turns such an entry into a
 * finished signal. A caller walks the list and passes each entry to renderRecipe, which runs the
 * maker and then levels the result. Encoding and writing are left to that caller, which chooses
 * the encoder from the container field.
 */
#include "tools/soundgen/SoundCatalogue.h"

#include "tools/soundgen/Effects.h"
#include "tools/soundgen/Tunes.h"

namespace soundgen {

// The list is built on the first call and lives until the program ends, so the returned reference
// can be kept.
const std::vector<SoundRecipe>& soundCatalogue() {
    // Pops and clicks repeat constantly, so they sit lower than the one-off rewards.
    static const std::vector<SoundRecipe> kRecipes{
        {"sound/sound_button.wav", Container::Wav, effects::button, 0.55f, false},
        {"sound/sound_shoot.wav", Container::Wav, effects::shoot, 0.55f, false},
        {"sound/sound_changebubble.wav", Container::Wav, effects::changeBubble, 0.6f, false},
        {"sound/sound_clearbubble.wav", Container::Wav, effects::clearBubble, 0.5f, false},
        {"sound/sound_noclearbubble.wav", Container::Wav, effects::noClear, 0.6f, false},
        {"sound/sound_lighting.wav", Container::Wav, effects::lightning, 0.6f, false},
        {"sound/sound_panch.wav", Container::Wav, effects::punch, 0.6f, false},
        {"sound/sound_good.wav", Container::Wav, effects::good, 0.7f, false},
        {"sound/sound_great.wav", Container::Wav, effects::great, 0.72f, false},
        {"sound/sound_excellent.wav", Container::Wav, effects::excellent, 0.75f, false},
        {"sound/sound_star.wav", Container::Wav, effects::star, 0.7f, false},
        {"sound/sound_heart.wav", Container::Wav, effects::heart, 0.7f, false},
        {"sound/sound_fireball.mp3", Container::Mp3, effects::fireball, 0.8f, false},
        {"sound/sound_success.mp3", Container::Mp3, tunes::success, 0.75f, false},
        {"sound/sound_failure.mp3", Container::Mp3, tunes::failure, 0.7f, false},
        {"sound/music_menu.mp3", Container::Mp3, tunes::menuLoop, 0.6f, true},
        {"sound/music_ingame.mp3", Container::Mp3, tunes::ingameLoop, 0.6f, true},
    };
    return kRecipes;
}

Signal renderRecipe(const SoundRecipe& recipe) {
    Signal s = recipe.make();
    // This replaces whatever overall level the maker produced, so gains inside a recipe set only
    // the balance between its parts.
    s.normalize(recipe.peak);
    // The ramps are 22 and 110 samples long. They only lower samples, so the peak set above is not
    // exceeded.
    if (!recipe.loop) s.fadeEdges(0.001, 0.005);
    return s;
}

} // namespace soundgen
