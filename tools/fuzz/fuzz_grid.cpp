// Grid files ("maps/map_N.kiv"): the stored text read into a level's grid, and the grid the
// board is then built from.

#include "tools/fuzz/FuzzSupport.h"

#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string plain = fuzz::text(data, size);
    MapData grid;
    std::string problem;
    if (levelfiles::parseGridText(plain, grid, problem)) {
        long long sum = 0;
        for (int r = 0; r < grid.rows; ++r)
            for (int c = 0; c < grid.columns; ++c) sum += grid.at(r, c);
        MapData back;
        if (!levelfiles::parseGridText(levelfiles::formatGridText(grid), back, problem) || back.cells != grid.cells)
            __builtin_trap(); // a grid must read back as it was written
        (void)sum;
    }
    // And through the level state, as the game reads it.
    fuzz::put("maps/map_1.kiv", fuzz::complemented(plain));
    LevelData::getInstance()->setLevel(0);
    return 0;
}
