/*
 * Passes the arguments to runCommandLine and returns its exit status.
 */
#include "app/CommandLine.h"

int main(int argc, char** argv) { return runCommandLine(argc, argv); }
