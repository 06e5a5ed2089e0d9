#pragma once
// launchDetached: starts a program (argv[0], found on PATH) and returns without waiting for it;
// false when it could not be started. The browser build has no programs: it opens the last
// argument, a web address, in a new tab instead.

#include <string>
#include <vector>

bool launchDetached(const std::vector<std::string>& argv);
