#pragma once
// An ARGB picture with its drawing context; owns both.

#include <cairo.h>
#include <string>

namespace assetgen {

class Image {
public:
    Image(int w, int h);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    int width() const { return w_; }
    int height() const { return h_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Writes the picture; creates missing folders. Returns false with a message on failure.
    bool writePng(const std::string& path, std::string& error) const;

private:
    void release();
    int w_ = 0;
    int h_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Creates every missing folder of path's parent.
bool makeParentDirs(const std::string& path, std::string& error);

} // namespace assetgen
