#pragma once
// Store keys of the player record. Fixed names: saved records are found by them. Keys that
// end in a family are followed by the decimal index ("%s%d").

namespace gamedatakeys {

inline constexpr const char* kSaveFileMarker = "isHaveSaveFileXml_ppl"; // boolean, not encoded
inline constexpr const char* kPlayerMoney = "RI33RU80LE8";
inline constexpr const char* kHearts = "RW48LrfwwzlKA2";
inline constexpr const char* kHighestUnlockedLevel = "b4plyagrkj9yum";
inline constexpr const char* kContinuousLogonDays = "adg23tawrh";
inline constexpr const char* kHeartFillTime = "dafjdalkkdlldoceeiofdnt";
// Ours: the moment of the last heart computation, so that the refill countdown survives a
// restart together with the fill time.
inline constexpr const char* kLastHeartTime = "h7qlastrt2e9kx";
inline constexpr const char* kLastLogonDays = "asdg4yej";
inline constexpr const char* kReceivedLogonReward = "ayezzs5se";
inline constexpr const char* kBoughtValuePack = "ay43jeri6";
inline constexpr const char* kPropCount = "a1ink546fga";
inline constexpr const char* kPetActivated = "dhbauibvgoifuh";
inline constexpr const char* kPetLevel = "iojndjhkjnd";
inline constexpr const char* kPetExp = "oinkndf";
inline constexpr const char* kPetPhysical = "o098jekmnb";
inline constexpr const char* kPetMaxPhysical = "20ujsnjksdj";
inline constexpr const char* kPetAdCount = "asg23y4herhrtj";
inline constexpr const char* kLevelStars = "a1injkh6fga";
inline constexpr const char* kLevelScore = "a1injckddh6fga";
inline constexpr const char* kStarAward = "asdg2tt";

} // namespace gamedatakeys
