#pragma once
// SettingSwitches: the three switches that the settings panel and the pause panel share —
// music, sound effects and tutorial tips. Each is a two-state toggle (0 on, 1 off) that starts
// in the state of its setting; a tap moves it first, then its action announces the change and
// stores it with the setting's owner (the sound engine, the tutorial).

#include "engine/scene/MenuItem.h"

#include <functional>
#include <string>

namespace SettingSwitches {

inline constexpr unsigned kOn = 0;
inline constexpr unsigned kOff = 1;

// Frame names of one panel's switch pictures; the tips switch is one picture, with a badge
// laid over it when off.
struct Pictures {
    std::string musicOn, musicOff, soundOn, soundOff, tips, tipsOffBadge;
};

// The tips switch's setting, read and stored through its owner (the tutorial), which sits
// above this kit.
struct TipsSetting {
    std::function<bool()> isOn;
    std::function<void(bool on)> store;
};

struct Toggles {
    eng::MenuItemToggle* music = nullptr;
    eng::MenuItemToggle* sound = nullptr;
    eng::MenuItemToggle* tips = nullptr;
};

// Adds the switches in a menu on `panel` at (0.28, rowY), (0.5, rowY) and (0.72, rowY) of it,
// with the actions below; `music` is the panel's track, started when music comes back on.
Toggles addSwitches(eng::Node* panel, const Pictures& pictures, const std::string& music, float rowY = 0.75f);

// The actions (with the button sound) for a toggle that already shows its new state; `music`
// is the track that starts when music comes back on.
void applyMusic(eng::Ref* toggle, const std::string& music);
void applySound(eng::Ref* toggle);
void applyTips(eng::Ref* toggle);

// Installs the tips setting (the application does, at launch); without one the switch shows
// on and stores nothing.
void setTipsSetting(TipsSetting setting);

} // namespace SettingSwitches
