#pragma once
// The `bubble` command line: play, shot, sim, levels, --help, --version.

int runCommandLine(int argc, char** argv);
