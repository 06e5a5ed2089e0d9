// levelpack: turns the readable level sources (level_N.txt) into the stored level files the
// game reads: maps/map_N.kiv per level and the table maps/map_file.kiv, bytes complemented.
//
//   levelpack <levels dir> <output maps dir>

#include "gameplay/level/LevelPack.h"

#include <cstdio>

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "levelpack: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: levelpack <levels dir> <output maps dir>");
    const std::string sourceDir = argv[1], outDir = argv[2];
    std::map<int, LevelSource> byNumber;
    std::vector<LevelSource> levels;
    std::string problem;
    if (!levelpack::readSourceFolder(sourceDir, byNumber, problem)) return fail(problem);
    if (byNumber.empty()) return fail("no level_N.txt in " + sourceDir);
    if (!levelpack::inOrder(byNumber, levels, problem)) return fail(problem);
    if (!levelpack::writeStoredLevels(levels, outDir, problem)) return fail(problem);
    std::printf("levelpack: %zu levels written to %s\n", levels.size(), outDir.c_str());
    return 0;
}
