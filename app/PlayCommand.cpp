#include "app/Commands.h"

#include <cstdio>

int runPlayCommand(const Options&) {
    std::fprintf(stderr, "bubble: 'play' is not built yet\n");
    return 1;
}
