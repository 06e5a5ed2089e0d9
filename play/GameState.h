#pragma once
// GAME_STATE: the phases of one level on the play screen, in the order they normally pass.

enum GAME_STATE {
    GAME_STATE_PREPARE = 0, // the board moves to its start position
    GAME_STATE_GUIDE = 1,   // the launcher is filled; a tutorial step may be showing
    GAME_STATE_PLAYING = 2, // aiming, shooting and the per-tick checks
    GAME_STATE_OVER = 3,    // ended: a won level sprays its bonus bubbles here
    GAME_STATE_SPRAYED = 4, // the spray is done; its bubbles settle
    GAME_STATE_RESULT = 5,  // the result panel is up; the loop is stopped
};
