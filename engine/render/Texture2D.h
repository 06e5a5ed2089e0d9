#pragma once
// Texture2D: one picture kept as an RGBA surface (always available, also headless) plus the
// SDL_Texture made from it for the renderer currently drawing (made on first draw).
// One point = one pixel of the picture.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Renderer;

class Texture2D : public Ref {
public:
    // Decodes PNG (or any format SDL_image reads) bytes; null when they do not decode.
    static Ptr<Texture2D> createWithData(const std::vector<unsigned char>& bytes,
                                         const std::string& name = "");
    // Takes ownership of the surface (converted to RGBA); null for a null surface.
    static Ptr<Texture2D> createWithSurface(SDL_Surface* surface, const std::string& name = "");
    // A small opaque magenta square, shared: what a missing picture or frame shows.
    static Texture2D* placeholder();

    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(float(width_), float(height_)); }
    // The cache key or file it came from ("" for made-up pictures).
    const std::string& getName() const { return name_; }

    // Replaces the picture (labels re-rendering their text); takes ownership.
    void setSurface(SDL_Surface* surface);
    SDL_Surface* getSurface() const { return surface_; }
    // RGBA of one pixel (y down); transparent outside the picture.
    uint32_t pixelRGBA(int x, int y) const;

    // The texture for that renderer, created or re-uploaded when needed; null on failure.
    SDL_Texture* sdlTextureFor(Renderer& renderer);
    // Called by a renderer that is going away: its SDL_Textures die with it.
    static void forgetRenderer(uint64_t serial);

    Texture2D();

private:
    void dropSdlTexture();

    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    SDL_Texture* sdlTexture_ = nullptr;
    uint64_t sdlSerial_ = 0; // serial of the renderer that owns sdlTexture_
};

} // namespace eng
