#include "app/CommandLine.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* kUsage =
    "usage: bubble [command] [options]\n"
    "\n"
    "commands:\n"
    "  play [--level N]             play in a window (the default command)\n"
    "  shot --scene S --seconds T --out F.png [--level N]\n"
    "                               headless screenshot of a scene\n"
    "                               (splash, menu, map, briefing, loading, play)\n"
    "  sim --level N --seed S [--runs K] [--json F]\n"
    "                               headless bot play, one JSON result per run\n"
    "  levels                       check every level file, print a table\n"
    "\n"
    "common options:\n"
    "  --data-dir D  --assets D  --lang en|zh  --ipad  --sandbox-store  --config-url U\n"
    "  --help  --version\n";

} // namespace

int runCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("bubble %s\n", BUBBLE_VERSION);
            return 0;
        }
    }
    std::string command = argc > 1 && argv[1][0] != '-' ? argv[1] : "play";
    if (command == "play" || command == "shot" || command == "sim" || command == "levels") {
        std::fprintf(stderr, "bubble: '%s' is not built yet\n", command.c_str());
        return 1;
    }
    std::fprintf(stderr, "bubble: unknown command '%s' (see bubble --help)\n", command.c_str());
    return 2;
}
