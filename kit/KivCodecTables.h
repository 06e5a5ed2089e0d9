#pragma once
// The stored record's fixed tables. Saved records can be read back only with these exact
// values: never reorder or edit them.

#include <array>

namespace kivcodec {

// The 64 codec characters; a character's value is its position here. '=' pads.
inline constexpr char kAlphabet[] =
    "pkceEK+8jbCiYudR9ISqnNoZ42g0fGl6hyPAUM1vLF5xWaDHmT/sOBV73wtXJzQr";
static_assert(sizeof kAlphabet == 65, "the codec alphabet has 64 characters");

// Shifts of the character scrambler, used in turn. All are in 128..9871, so every shifted
// byte (-128..127) prints as exactly four digits.
inline constexpr std::array<int, 24> kScramblerKey = {
    812, 556, 865, 582, 470, 939, 192, 250, 709, 748, 315, 831,
    194, 947, 807, 817, 428, 861, 925, 874, 464, 850, 344, 664};

} // namespace kivcodec
