#pragma once
// One-line diagnostics to stderr. The game itself logs almost nothing.

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Silences log() (tests that feed bad input on purpose).
void setLogEnabled(bool enabled);
// Lines logged since start (or since resetLogCount) — lets tests see that a line was logged.
int logCount();
void resetLogCount();

} // namespace eng
