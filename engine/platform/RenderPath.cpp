/*
 * Chooses between GPU and software drawing in two steps: preferredRenderPath() decides from the
 * environment or the device files before a renderer exists, then isRealGpu() examines the renderer
 * SDL created.
 */
#include "engine/platform/RenderPath.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace eng {

namespace {

bool hasGpuDevice() {
    std::error_code ec;
    // With ec passed, a missing directory gives an empty loop instead of an exception. Names such
    // as card0 or renderD128 count as a device.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
    }
    return false;
}

// GL's own name for what draws; empty when the renderer is not GL.
std::string glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    // glGetString needs a current GL context; without one it returns null and the name stays
    // empty.
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace

RenderPath preferredRenderPath() {
    if (const char* wanted = std::getenv("BUBBLE_RENDERER")) {
        if (std::strcmp(wanted, "gpu") == 0) return RenderPath::Gpu;
        if (std::strcmp(wanted, "software") == 0) return RenderPath::Software;
    }
    return hasGpuDevice() ? RenderPath::Gpu : RenderPath::Software;
}

bool isRealGpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return false;
    // Tested after the software flag, so "gpu" lets CPU-drawn GL pass but not SDL's software
    // renderer.
    if (const char* wanted = std::getenv("BUBBLE_RENDERER"); wanted && std::strcmp(wanted, "gpu") == 0) return true;
    // The prefix covers opengl and opengles2; other backends pass without asking GL.
    if (std::strncmp(info.name, "opengl", 6) != 0) return true;
    const std::string name = glRendererName();
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "lavapipe"})
        if (name.find(cpu) != std::string::npos) return false;
    return true;
}

const char* renderPathName(RenderPath path) { return path == RenderPath::Gpu ? "gpu" : "software"; }

} // namespace eng
