#pragma once
// Offscreen pictures of a node tree: the same drawing code as the window, onto a surface.

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>

namespace eng {

// Draws `root` (design area `design`) onto a new pixelWidth × pixelHeight offscreen target;
// null when the target cannot be made.
std::unique_ptr<Renderer> renderOffscreen(Node* root, const Size& design, int pixelWidth, int pixelHeight);
// As renderOffscreen, drawn the way a window or an embedding host's buffer is (pictures
// prepared at the target's scale, copied in whole pixels): the same pixels a host receives.
std::unique_ptr<Renderer> renderAsWindow(Node* root, const Size& design, int pixelWidth, int pixelHeight);
// One pixel per design point, written as PNG; false (logged) on failure.
bool saveScreenshot(Node* root, const Size& design, const std::string& path);

} // namespace eng
