/*
 * Puts the shared options into the engine's global state, and uses the same step to find out early
 * whether a level can be played.
 */
#include "app/CommonOptions.h"

#include "app/LevelDescription.h"

#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

void applyCommonOptions(const Options& options) {
    auto* files = eng::FileUtils::getInstance();
    // An option that was not given leaves the engine's own setting alone.
    if (!options.assetsDir.empty()) files->addSearchPath(options.assetsDir, true);
    if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
    if (!options.lang.empty()) eng::Device::setLanguageOverride(options.lang);
    if (options.ipad) eng::Device::setIpad(true);
}

// Looks for the file first and tries to load the grid only if it exists, so a missing file and a
// damaged one get different messages.
std::string unplayableLevelReason(const Options& options) {
    // A level without a grid that loads would be an empty board that never ends.
    applyCommonOptions(options);
    const std::string name = "maps/map_" + std::to_string(options.level) + ".kiv";
    std::string problem;
    if (!eng::FileUtils::getInstance()->isFileExist(name))
        problem = "level " + std::to_string(options.level) + " has no level file (" + name + "); see bubble levels";
    else if (std::string grid = levelGridProblem(options.level); !grid.empty())
        problem = "level " + std::to_string(options.level) + " does not load: " + grid;
    // Runs whether or not a problem was found, so the lookup's file settings do not stay behind.
    eng::FileUtils::resetForTests();
    return problem;
}
