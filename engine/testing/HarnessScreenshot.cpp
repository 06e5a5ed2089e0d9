/*
 * Saves the running scene as an image at the design resolution, without running a frame first.
 */
#include "engine/testing/Harness.h"

#include "engine/platform/Director.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/Scene.h"

namespace eng::testing {

bool Harness::screenshot(const std::string& path) {
    return saveScreenshot(runningScene(), Director::getInstance()->getDesignResolutionSize(), path);
}

} // namespace eng::testing
