/*
 * Each picture gets its own offscreen renderer, which draws one frame and is handed back holding
 * the pixels, or is written to disk and dropped.
 */
#include "engine/render/Screenshot.h"

#include <cmath>

namespace eng {

std::unique_ptr<Renderer> renderOffscreen(Node* root, const Size& design, int pixelWidth, int pixelHeight) {
    auto renderer = Renderer::createOffscreen(pixelWidth, pixelHeight);
    if (!renderer) return nullptr;
    renderer->setDesignSize(design);
    renderer->beginFrame();
    renderer->renderScene(root);
    renderer->endFrame();
    return renderer;
}

std::unique_ptr<Renderer> renderAsWindow(Node* root, const Size& design, int pixelWidth, int pixelHeight) {
    auto renderer = Renderer::createOffscreen(pixelWidth, pixelHeight);
    if (!renderer) return nullptr;
    renderer->setWindowMode(true);
    renderer->setDesignSize(design);
    // The fresh renderer has no earlier frame to compare with, so one call is enough.
    renderer->drawFrame({root});
    return renderer;
}

bool saveScreenshot(Node* root, const Size& design, const std::string& path) {
    // Rounds instead of truncating: a design 333.5 points wide gives 334 pixels.
    auto renderer = renderOffscreen(root, design, int(std::lround(design.width)), int(std::lround(design.height)));
    return renderer && renderer->savePng(path);
}

} // namespace eng
