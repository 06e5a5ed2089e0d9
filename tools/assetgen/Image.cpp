/*
 * Owns a cairo surface with its drawing context and saves the result as a PNG. Moving hands both
 * pointers over and nulls the source, so release, shared by destructor and move assignment, frees
 * them once. Saving creates missing folders first, and failures come back as false with a message
 * in error.
 */
#include "Image.h"

#include <filesystem>
#include <system_error>

namespace assetgen {

Image::Image(int w, int h) : w_(w), h_(h) {
    // cairo returns an object in an error state, not null, if creation fails; writePng then
    // reports that status.
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr_ = cairo_create(surface_);
}

Image::~Image() { release(); }

Image::Image(Image&& other) noexcept
    : w_(other.w_), h_(other.h_), surface_(other.surface_), cr_(other.cr_) {
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        release();
        w_ = other.w_;
        h_ = other.h_;
        surface_ = other.surface_;
        cr_ = other.cr_;
        other.surface_ = nullptr;
        other.cr_ = nullptr;
    }
    return *this;
}

void Image::release() {
    // The context goes first, as it draws on the surface.
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

bool makeParentDirs(const std::string& path, std::string& error) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "icon.png" has no parent to create.
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    // ec decides, because create_directories also returns false when the folder already exists.
    if (ec) {
        error = "cannot create " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool Image::writePng(const std::string& path, std::string& error) const {
    if (!makeParentDirs(path, error)) return false;
    cairo_surface_flush(surface_);
    // Write beside the target and rename, so a reader never sees half a picture.
    std::string temp = path + ".part";
    cairo_status_t status = cairo_surface_write_to_png(surface_, temp.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot write " + path + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace assetgen
