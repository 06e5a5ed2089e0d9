#include "app/Commands.h"

#include <cstdio>

int runSimCommand(const Options&) {
    std::fprintf(stderr, "bubble: 'sim' is not built yet\n");
    return 1;
}
