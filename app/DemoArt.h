#pragma once
// Pictures the engine demo draws for itself, so it looks right even before any asset is built:
// glossy bubbles in the game's palette and a vertical sky gradient.

#include "engine/base/Color.h"
#include "engine/render/Texture2D.h"

namespace demo {

// The five bubble colours (pink, red, green, yellow, purple), index 0..4.
eng::Color3B bubbleColor(int index);
// A glossy sphere `diameter` pixels wide: radial shading, a darker rim, a highlight top-left.
eng::Ptr<eng::Texture2D> makeBubbleTexture(const eng::Color3B& color, int diameter);
// A vertical gradient from `top` to `bottom` (a 1-pixel width is meant to be stretched).
eng::Ptr<eng::Texture2D> makeGradientTexture(const eng::Color3B& top, const eng::Color3B& bottom, int width,
                                             int height);

} // namespace demo
