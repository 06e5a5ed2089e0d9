#pragma once
// BoundedPicture: a PNG or JPEG from outside decoded only when its structure promises bounded
// work (PictureStructure), and kept only when the decode finished within the time limit. Decoding
// runs on any thread; the texture is made on the main thread, from pixels already in its format.

#include "engine/base/Ref.h"
#include "engine/render/PictureStructure.h"

#include <string>

struct SDL_Surface;

namespace eng {

class Texture2D;

class BoundedPicture {
public:
    // Main thread, before any decode on another thread: SDL_image's decoders are set up here.
    static void prepareDecoders();
    // Inspects `bytes`, then decodes them; an empty picture with the reason when refused.
    static BoundedPicture decode(const std::string& bytes, const PictureLimits& limits);

    // An empty picture that says why.
    static BoundedPicture refused(std::string why);

    BoundedPicture() = default;
    BoundedPicture(BoundedPicture&& other) noexcept;
    BoundedPicture& operator=(BoundedPicture&& other) noexcept;
    BoundedPicture(const BoundedPicture&) = delete;
    BoundedPicture& operator=(const BoundedPicture&) = delete;
    ~BoundedPicture();

    bool ok() const { return surface_ != nullptr; }
    // Why it was refused; empty when ok.
    const std::string& refusal() const { return refusal_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Main thread: a texture of the pixels, which it takes over (the picture is empty after);
    // null when there are none.
    Ptr<Texture2D> takeTexture(const std::string& name);

private:
    SDL_Surface* surface_ = nullptr;
    std::string refusal_;
    int width_ = 0, height_ = 0;
};

} // namespace eng
