/*
 * Keeps the current host as a borrowed pointer, with a built-in fallback.
 */
#include "platform/Host.h"

namespace {
Host* g_current = nullptr;
} // namespace

Host* Host::current() {
    static Host fallback;
    return g_current ? g_current : &fallback;
}

void Host::setCurrent(Host* host) { g_current = host; }
