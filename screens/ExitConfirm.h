#pragma once
// The game's own "leave the game?" panel, for hosts without a quit confirmation of their own
// (the desktop window): leave ends the game, stay (or close, or the back key) only closes it.

// Opens the panel over the running scene (TAG_PANEL, z-order 1).
void showExitConfirm();
