/*
 * Keeps the two built-in personas as shared constants, built on first use, and finds one by an
 * exact match of its name.
 */
#include "bot/BotPersona.h"

const BotPersona& BotPersona::strong() {
    static const BotPersona persona{"strong", 2, 0, 40, 0, 0};
    return persona;
}

const BotPersona& BotPersona::casual() {
    static const BotPersona persona{"casual", 6, 1.5f, 120, 0.6, 1.6};
    return persona;
}

const BotPersona* BotPersona::byName(const std::string& name) {
    for (const BotPersona* persona : {&strong(), &casual()})
        if (persona->name == name) return persona;
    return nullptr;
}
