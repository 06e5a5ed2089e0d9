#include "app/Commands.h"

#include <cstdio>

int runLevelsCommand(const Options&) {
    std::fprintf(stderr, "bubble: 'levels' is not built yet\n");
    return 1;
}
