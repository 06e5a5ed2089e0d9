#pragma once
// BotPersona: how the bot plays. The strong persona rates a fine fan of aims, shoots the best
// one exactly and weighs swapping in the next bubble; the casual one plays as a person does:
// a coarser look, a hand that misses by a degree or two, a pause before each shot, and a swap
// only when the next bubble is plainly better (it looks no further ahead than that).

#include <string>

struct BotPersona {
    std::string name;
    int fanStepDegrees = 2;       // between the aims it considers
    float aimErrorDegrees = 0;    // typical miss of the hand (0: exact)
    float swapMargin = 40;        // how much better the next bubble must rate to swap it in
    double thinkSecondsMin = 0;   // pause before a shot, drawn between these
    double thinkSecondsMax = 0;

    static const BotPersona& strong();
    static const BotPersona& casual();
    // Null for an unknown name.
    static const BotPersona* byName(const std::string& name);
};
