#pragma once
// One function per `bubble` command, each in its own file; each returns the exit status
// and prints a one-line reason on failure.

#include "app/Options.h"

int runPlayCommand(const Options& options);
int runShotCommand(const Options& options);
int runSimCommand(const Options& options);
int runLevelsCommand(const Options& options);
int runBalanceCommand(const Options& options);
int runEditCommand(const Options& options);
