#pragma once
// The process pool of `bubble balance`: each part (some games of one level by one persona) is
// played by a forked child running `sim` into its own result file, at most `jobs` at once, with
// a progress line on stderr. No shell and no exec: the child is this very program.

#include "app/Options.h"

#include <string>
#include <vector>

struct BalancePart {
    int level = 1;
    std::string persona;
    unsigned firstSeed = 1;
    int games = 1;
    bool heldOut = false;   // played on the held-out seeds
    std::string resultFile; // one JSON line per game
    std::string logFile;    // the child's stdout and stderr
};

// The exit status of each part's child (−1 when it could not be started or was killed).
std::vector<int> runBalanceParts(const Options& common, const std::vector<BalancePart>& parts, int jobs);
