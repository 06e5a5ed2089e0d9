#pragma once
// The four slots a pop-up panel takes on the running scene: its tag (how the back key finds
// it) and its z-order. Panels are children of the running scene, never of a screen's layer.

inline constexpr int TAG_PANEL = 75367;
inline constexpr int TAG_STORE_PANEL = 1044769;
inline constexpr int TAG_TOP_PANEL = 1044768;
inline constexpr int TAG_GUIDE = 1044771;

inline constexpr int Z_PANEL = 1;
// The daily reward opens by itself over whatever the menu shows.
inline constexpr int Z_DAILY_PANEL = 5;
inline constexpr int Z_STORE_PANEL = 2;
inline constexpr int Z_TOP_PANEL = 3;
inline constexpr int Z_GUIDE = 4;
// The host's own dialogs (an update offer) stand over anything the game opens by itself.
inline constexpr int Z_HOST_DIALOG = 6;
