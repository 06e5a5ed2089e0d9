#pragma once
// Texture2D: one picture kept as an RGBA surface plus the SDL_Texture made from it for the
// renderer currently drawing (made on first draw). A PNG is decoded when its pixels are first
// needed: its size comes from the header, so headless play that never draws never decodes.
// While the PictureDecoder runs (the window, the page), a PNG starts decoding on it as soon as it
// is made.
// One point = one pixel of the picture.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include "engine/render/PictureDecoder.h"
#include "engine/render/RecentPictures.h"

#include <cstdint>
#include <memory>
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
    // A picture file: of a PNG only the header is read now and the rest when the pixels are
    // first needed (a damaged body then draws nothing, with a log line); other formats are
    // decoded now.
    static Ptr<Texture2D> createWithFile(const std::string& path, const std::string& name = "");
    // Takes ownership of the surface (converted to RGBA); null for a null surface.
    static Ptr<Texture2D> createWithSurface(SDL_Surface* surface, const std::string& name = "");
    // The surface in the pixel format textures keep (the given one is consumed); any thread, so
    // a picture decoded off the main thread costs nothing more when it becomes a texture.
    static SDL_Surface* convertForTexture(SDL_Surface* surface);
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
    // Decodes a pending PNG first; null when it does not decode.
    SDL_Surface* getSurface() const;
    // False while a PNG waits to be decoded.
    bool isDecoded() const { return pendingFile_.empty(); }
    // True once the PictureDecoder has finished this picture ahead of its first use.
    bool isDecodedAhead() const { return decoding_ && PictureDecoder::isDone(*decoding_); }
    // Unique for each picture this texture has held: a new surface is a new version.
    uint64_t getVersion() const { return version_; }
    // RGBA of one pixel (y down); transparent outside the picture.
    uint32_t pixelRGBA(int x, int y) const;

    // The texture for that renderer, created or re-uploaded when needed; null on failure.
    SDL_Texture* sdlTextureFor(Renderer& renderer);
    // Called by a renderer that is going away: its SDL_Textures die with it.
    static void forgetRenderer(uint64_t serial);

    Texture2D();

private:
    // A PNG of that size whose pixels come later.
    static Ptr<Texture2D> createPending(const std::string& name, int width, int height);
    void dropSdlTexture();
    void decode() const;

    mutable SDL_Surface* surface_ = nullptr;
    mutable std::string pendingFile_; // the PNG file not read yet
    std::string sourceFile_;          // the PNG file the pixels are, until set by hand
    RecentPictures::Stamp sourceStamp_; // what that file was before it was read
    mutable std::shared_ptr<PictureDecoder::Job> decoding_; // its decoding ahead of the first draw
    int width_ = 0, height_ = 0;
    std::string name_;
    SDL_Texture* sdlTexture_ = nullptr;
    uint64_t sdlSerial_ = 0; // serial of the renderer that owns sdlTexture_
    uint64_t version_ = 0;
};

} // namespace eng
