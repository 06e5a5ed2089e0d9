#include "app/CommonOptions.h"

#include "engine/platform/Device.h"
#include "engine/platform/FileUtils.h"

void applyCommonOptions(const Options& options) {
    auto* files = eng::FileUtils::getInstance();
    if (!options.assetsDir.empty()) files->addSearchPath(options.assetsDir, true);
    if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);
    if (!options.lang.empty()) eng::Device::setLanguageOverride(options.lang);
    if (options.ipad) eng::Device::setIpad(true);
}
