/*
 * Runs bytes through a structure check, then SDL_image, then a comparison with the inspected size
 * and the deadline; failing any step gives a picture with no surface and a reason. A good picture
 * owns its SDL surface until takeTexture() hands it on or the destructor frees it, and moves pass
 * that ownership along.
 */
#include "engine/render/BoundedPicture.h"

#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <utility>

namespace eng {

BoundedPicture BoundedPicture::refused(std::string why) {
    BoundedPicture picture;
    picture.refusal_ = std::move(why);
    return picture;
}

void BoundedPicture::prepareDecoders() { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }

BoundedPicture BoundedPicture::decode(const std::string& bytes, const PictureLimits& limits) {
    const auto started = std::chrono::steady_clock::now();
    // Counted from before the inspection, so inspecting and decoding share one time budget.
    const auto deadline = started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                        std::chrono::duration<double>(limits.maxSeconds));
    // SDL takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > size_t(SDL_MAX_SINT32)) return refused("too large");
    const PictureShape shape = PictureStructure::inspect(bytes, limits, deadline);
    if (!shape.acceptable()) return refused(shape.refusal);
    BoundedPicture picture;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    const char* type = shape.kind == PictureKind::Png ? "PNG" : "JPG";
    // The 1 makes SDL_image close the stream, even when loading fails.
    SDL_Surface* surface = rw ? Texture2D::convertForTexture(IMG_LoadTyped_RW(rw, 1, type)) : nullptr;
    if (!surface) {
        picture.refusal_ = "does not decode";
    } else if (surface->w != shape.width || surface->h != shape.height) {
        picture.refusal_ = "decodes to another size than its header says";
    } else if (std::chrono::steady_clock::now() > deadline) {
        // Too slow to be worth showing: the next one like it would cost as much.
        picture.refusal_ = "took too long to decode";
    } else {
        picture.surface_ = std::exchange(surface, nullptr);
        picture.width_ = shape.width;
        picture.height_ = shape.height;
    }
    // Still set only on the refusal paths; success has nulled it above.
    if (surface) SDL_FreeSurface(surface);
    return picture;
}

BoundedPicture::BoundedPicture(BoundedPicture&& other) noexcept
    : surface_(std::exchange(other.surface_, nullptr)), refusal_(std::move(other.refusal_)), width_(other.width_),
      height_(other.height_) {}

BoundedPicture& BoundedPicture::operator=(BoundedPicture&& other) noexcept {
    if (this != &other) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = std::exchange(other.surface_, nullptr);
        refusal_ = std::move(other.refusal_);
        width_ = other.width_;
        height_ = other.height_;
    }
    return *this;
}

BoundedPicture::~BoundedPicture() {
    if (surface_) SDL_FreeSurface(surface_);
}

Ptr<Texture2D> BoundedPicture::takeTexture(const std::string& name) {
    // The pointer is cleared as it is passed on, so a second call returns null and the destructor
    // frees nothing.
    return surface_ ? Texture2D::createWithSurface(std::exchange(surface_, nullptr), name) : Ptr<Texture2D>();
}

} // namespace eng
