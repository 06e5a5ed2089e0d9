#include "app/Commands.h"

#include <cstdio>

int runShotCommand(const Options&) {
    std::fprintf(stderr, "bubble: 'shot' is not built yet\n");
    return 1;
}
