#pragma once
// RenderPath: which way the window draws. A real GPU keeps SDL's accelerated renderer; where
// the only GL is a software rasteriser (virtual machines, remote desktops, Xvfb) or there is
// none, our own software path is cheaper: it redraws only what changed and copies pictures
// prepared at the window's scale. BUBBLE_RENDERER=gpu or =software overrides the choice.

struct SDL_Renderer;

namespace eng {

enum class RenderPath { Gpu, Software };

// What BUBBLE_RENDERER says, else Software when the machine has no GPU device at all, else Gpu
// (to be confirmed with isRealGpu once a renderer exists).
RenderPath preferredRenderPath();
// False for SDL's software renderer and for GL drawn by a CPU rasteriser.
bool isRealGpu(SDL_Renderer* renderer);
const char* renderPathName(RenderPath path);

} // namespace eng
