#pragma once
// What can be checked before a command starts is checked here, so that a bad path fails at
// once with one reason instead of silently or after the whole run. Relative paths are made
// absolute once, against the working directory at start.

#include "app/Options.h"

#include <string>

// False with a one-line reason in `error` (exit status 2: a usage mistake).
bool checkOptions(Options& options, std::string& error);

// For commands that must keep what they write (shot, sim, balance): the data directory that
// will be used can be created and written; false with a one-line reason.
bool checkDataDirWritable(const std::string& dir, std::string& error);

// The record in `dir` is not held by another game (a window left open on it): false with a
// one-line reason. The command then writes nothing there.
bool checkRecordFree(const std::string& dir, std::string& error);

// Every command ends here: output that could not be written (a full disk, a closed pipe) turns
// success into failure with a reason.
int finishOutput(int status);
