/*
 * Keeps one borrowed pointer to the installed link and answers a shared default object while it is
 * null.
 */
#include "platform/ConfigLink.h"

namespace {
ConfigLink* g_current = nullptr;
} // namespace

ConfigLink* ConfigLink::current() {
    static ConfigLink defaults;
    return g_current ? g_current : &defaults;
}

void ConfigLink::setCurrent(ConfigLink* link) { g_current = link; }

bool ConfigLink::hasCurrent() { return g_current != nullptr; }
