/*
 * Decodes a PNG into an ARGB8888 surface in steps. The first step reads the file, checks its
 * header and sets up the inflater and the surface; later steps inflate IDAT data into line_, undo
 * the row's filter against previous_ and store the pixels. Chunk position, inflater and a partly
 * filled line persist between steps, so a band can end anywhere in the file. Any failure leads to
 * fallBack, which drops the partial work and has the whole-file decoder supply the result.
 */
#include "engine/render/PngRows.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Keeps sizes within int: 16384 × 16384 pixels × 4 bytes is 2^30.
constexpr uint32_t kLargest = 16384;

uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool isChunk(const unsigned char* type, const char* name) { return std::memcmp(type, name, 4) == 0; }

// Worked in int because p can leave the byte range. For a = 100, b = 110, c = 90, p is 120, the
// distances are 20, 10 and 30, and b wins. Ties must prefer a, then b, as the PNG format defines.
unsigned char paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<unsigned char>(a);
    return static_cast<unsigned char>(pb <= pc ? b : c);
}

} // namespace

PngRows::PngRows(std::string path, WholeDecode whole) : path_(std::move(path)), whole_(std::move(whole)) {}

PngRows::~PngRows() {
    if (zip_) inflateEnd(zip_.get());
    if (surface_) SDL_FreeSurface(surface_);
}

bool PngRows::step(int pixels) {
    if (done_) return true;
    if (!started_) {
        started_ = true;
        if (!begin()) fallBack();
        return done_; // the rows from the next step: this one read the file
    }
    // At least one row, so a small budget still makes progress; 1000 pixels at width 300 give 3
    // rows.
    const int rows = std::max(1, pixels / width_);
    if (!inflateRows(rows)) {
        fallBack();
        return true;
    }
    if (row_ < height_) return false;
    done_ = true;
    inflateEnd(zip_.get());
    zip_.reset();
    file_ = {};
    return true;
}

// Call it once step has returned true: rows decoded later would have no surface to go to. The
// member is cleared so the destructor does not free what the caller now owns; a second call gives
// null.
SDL_Surface* PngRows::release() {
    SDL_Surface* surface = surface_;
    surface_ = nullptr;
    return surface;
}

std::vector<unsigned char> PngRows::readFile(const std::string& path) {
    // One read: byte by byte through a stream buffer costs milliseconds for a big picture.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    if (size <= 0) return {};
    std::vector<unsigned char> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return {};
    return bytes;
}

bool PngRows::begin() {
    file_ = readFile(path_);
    // The signature, then IHDR: length 13, type, then the fields.
    if (file_.size() < 33 || !std::equal(std::begin(kSignature), std::end(kSignature), file_.begin())) return false;
    // From here the length is at 0, the type at 4, width at 8, height at 12, depth at 16 and
    // colour type at 17. The 33 bytes checked are 8 of signature plus 4 + 4 + 13 + 4 of IHDR.
    const unsigned char* header = file_.data() + 8;
    if (bigEndian32(header) != 13 || !isChunk(header + 4, "IHDR")) return false;
    const uint32_t w = bigEndian32(header + 8), h = bigEndian32(header + 12);
    const unsigned char depth = header[16], colour = header[17];
    const bool known = colour == 0 || colour == 2 || colour == 4 || colour == 6; // grey, RGB, grey+alpha, RGBA
    if (w == 0 || h == 0 || w > kLargest || h > kLargest || depth != 8 || !known) return false;
    if (header[18] != 0 || header[19] != 0 || header[20] != 0) return false; // compression, filter, interlace
    width_ = int(w);
    height_ = int(h);
    channels_ = colour == 0 ? 1 : colour == 4 ? 2 : colour == 2 ? 3 : 4;
    next_ = 33;
    zip_ = std::make_unique<z_stream>();
    if (inflateInit(zip_.get()) != Z_OK) {
        // Dropped at once, so that neither fallBack nor the destructor ends a stream that was not
        // initialised.
        zip_.reset();
        return false;
    }
    line_.assign(size_t(width_) * size_t(channels_) + 1, 0);
    // The first row has no row above it, and its filters must see zeros there.
    previous_.assign(line_.size(), 0);
    // Not cleared first: every row is written, and untouched memory costs nothing until then,
    // where a cleared one would cost a big picture's whole memory in this one step.
    const int pitch = width_ * 4;
    // From SDL_malloc because SDL_FreeSurface releases the pixels with SDL_free once the
    // SDL_PREALLOC flag is cleared below.
    void* pixels = SDL_malloc(size_t(pitch) * size_t(height_));
    if (!pixels) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width_, height_, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        SDL_free(pixels);
        return false;
    }
    surface_->flags &= ~Uint32(SDL_PREALLOC); // the surface owns its pixels: freed with it
    return true;
}

// Points the inflater at the next IDAT chunk's data; false when there is none or the file is
// not the plain kind this reads.
bool PngRows::nextData() {
    while (next_ + 12 <= file_.size()) {
        const unsigned char* chunk = file_.data() + next_;
        const uint32_t length = bigEndian32(chunk);
        // 12 is the length, type and checksum around a chunk's data. Comparing with what remains,
        // rather than adding to next_, keeps a huge length from overflowing; the loop condition
        // keeps the subtraction from going below zero.
        if (length > file_.size() - next_ - 12) return false;
        next_ += 12 + size_t(length);
        if (isChunk(chunk + 4, "IEND")) return false;
        if (isChunk(chunk + 4, "tRNS")) return false; // a colour key the usual decoder applies
        if (isChunk(chunk + 4, "IDAT") && length > 0) {
            zip_->next_in = const_cast<unsigned char*>(chunk + 8);
            zip_->avail_in = length;
            return true;
        }
    }
    return false;
}

bool PngRows::inflateRows(int rows) {
    for (int made = 0; made < rows && row_ < height_;) {
        if (zip_->avail_in == 0 && !nextData()) return false;
        // A row may span chunks, so output resumes where the line stopped: with a 301-byte line
        // and 200 bytes filled, inflate gets room for 101 and cannot run into the next row.
        zip_->next_out = line_.data() + lineFilled_;
        zip_->avail_out = unsigned(line_.size() - lineFilled_);
        const unsigned inBefore = zip_->avail_in, outBefore = zip_->avail_out;
        const int status = inflate(zip_.get(), Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR) return false;
        if (zip_->avail_in == inBefore && zip_->avail_out == outBefore) return false; // stuck: the data ended early
        lineFilled_ = line_.size() - zip_->avail_out;
        if (lineFilled_ < line_.size()) continue;
        if (!unfilterAndStore()) return false;
        lineFilled_ = 0;
        ++row_;
        ++made;
    }
    return true;
}

bool PngRows::unfilterAndStore() {
    unsigned char* x = line_.data() + 1;
    const unsigned char* up = previous_.data() + 1;
    const size_t n = line_.size() - 1, bpp = size_t(channels_);
    switch (line_[0]) {
    case 0: break;
    case 1:
        // Undone in place from left to right, so x[i - bpp] is already the final byte of the pixel
        // to the left. The first pixel has no left neighbour and stays as it is.
        for (size_t i = bpp; i < n; ++i) x[i] = static_cast<unsigned char>(x[i] + x[i - bpp]);
        break;
    case 2:
        for (size_t i = 0; i < n; ++i) x[i] = static_cast<unsigned char>(x[i] + up[i]);
        break;
    case 3:
        for (size_t i = 0; i < n; ++i) {
            const int left = i >= bpp ? x[i - bpp] : 0;
            x[i] = static_cast<unsigned char>(x[i] + ((left + up[i]) >> 1));
        }
        break;
    case 4:
        for (size_t i = 0; i < n; ++i) {
            const int left = i >= bpp ? x[i - bpp] : 0, corner = i >= bpp ? up[i - bpp] : 0;
            x[i] = static_cast<unsigned char>(x[i] + paeth(left, up[i], corner));
        }
        break;
    default: return false;
    }
    auto* out = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(surface_->pixels) + size_t(row_) * size_t(surface_->pitch));
    // Channel counts 1 and 2 are grey, 2 and 4 carry alpha as their last byte.
    const bool grey = channels_ < 3, alpha = channels_ % 2 == 0;
    for (int px = 0; px < width_; ++px) {
        const unsigned char* p = x + size_t(px) * bpp;
        const Uint32 a = alpha ? p[bpp - 1] : 255;
        const Uint32 r = p[0], g = grey ? p[0] : p[1], b = grey ? p[0] : p[2];
        out[px] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    // line_ now holds unfiltered bytes, which the next row needs as the row above. The old buffer
    // can be reused uncleared, since a line is filled completely before it is read.
    line_.swap(previous_);
    return true;
}

void PngRows::fallBack() {
    if (zip_) inflateEnd(zip_.get());
    zip_.reset();
    file_ = {};
    // The partial picture goes before the whole decode, so the two do not occupy memory together.
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = whole_ ? whole_(path_) : nullptr;
    done_ = true;
}

} // namespace eng
