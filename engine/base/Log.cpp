/*
 * Formats each message into a fixed buffer and prints it to stderr, counting it even while output
 * is off.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>

namespace eng {

namespace {
bool g_enabled = true;
int g_count = 0;
} // namespace

void log(const char* format, ...) {
    ++g_count;
    if (!g_enabled) return;
    char buf[1024];
    va_list ap;
    va_start(ap, format);
    // Longer text is cut to 1023 characters.
    vsnprintf(buf, sizeof buf, format, ap);
    va_end(ap);
    std::fprintf(stderr, "[bubble] %s\n", buf);
}

void setLogEnabled(bool enabled) { g_enabled = enabled; }
int logCount() { return g_count; }
void resetLogCount() { g_count = 0; }

} // namespace eng
