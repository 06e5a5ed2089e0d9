#pragma once
// The sheets of the play scene: loaded by the loading screen, given back by the play scene.

#include <array>

namespace PlayResources {

struct Atlas {
    const char* plist;
    const char* image;
};

// In loading order.
inline constexpr std::array<Atlas, 4> kAtlases{{
    {"game/game.plist", "game/game.png"},
    {"game/game_effect.plist", "game/game_effect.png"},
    {"game/bubble.plist", "game/bubble.png"},
    {"game/gametoplayer.plist", "game/gametoplayer.png"},
}};

// Single pictures of the play screen, worth decoding ahead.
inline constexpr std::array<const char*, 2> kPictures{{"game/game_bg.png", "game/girl.png"}};

inline constexpr std::array<Atlas, 4> kPetAtlases{{
    {"pets/pet0.plist", "pets/pet0.png"},
    {"pets/pet1.plist", "pets/pet1.png"},
    {"pets/pet2.plist", "pets/pet2.png"},
    {"pets/pet3.plist", "pets/pet3.png"},
}};

// The sheet of pet `pet` (0-3); null for no pet.
inline const Atlas* petAtlas(int pet) {
    return pet >= 0 && pet < static_cast<int>(kPetAtlases.size()) ? &kPetAtlases[pet] : nullptr;
}

} // namespace PlayResources
