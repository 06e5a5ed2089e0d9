#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RecentPictures.h"
#include "engine/render/PngRows.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <unordered_set>

namespace eng {

namespace {

// Every live texture, so a renderer going away can tell them their SDL_Texture is gone.
// Never destroyed: caches holding textures may be torn down after it at exit.
std::unordered_set<Texture2D*>& liveTextures() {
    static auto* textures = new std::unordered_set<Texture2D*>();
    return *textures;
}

// One pixel format everywhere keeps blits on SDL's fast paths.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

// Takes ownership of the surface: it is returned as is, or freed after conversion. A failed
// conversion returns null, with the input freed as well.
SDL_Surface* toOurFormat(SDL_Surface* surface) {
    if (!surface || surface->format->format == kPixelFormat) return surface;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, kPixelFormat, 0);
    SDL_FreeSurface(surface);
    return converted;
}

SDL_Surface* decodePicture(const std::vector<unsigned char>& bytes) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // The 1 makes IMG_Load_RW close rw, even on failure.
    return rw ? toOurFormat(IMG_Load_RW(rw, 1)) : nullptr;
}

// Bytes 00 00 01 2C give 256 + 44 = 300.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Width and height from a PNG's header chunk; false for anything else or a senseless size.
bool pngSize(const std::vector<unsigned char>& bytes, int& width, int& height) {
    constexpr size_t kHeaderBytes = 24;
    static const unsigned char kHead[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < kHeaderBytes || !std::equal(std::begin(kHead), std::end(kHead), bytes.begin())) return false;
    const uint32_t w = bigEndian32(&bytes[16]), h = bigEndian32(&bytes[20]);
    constexpr uint32_t kLargest = 16384;
    // A false here sends createWithFile to a full decode, so no pending texture takes on such a
    // size.
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    width = int(w);
    height = int(h);
    return true;
}

// Reads the file itself rather than through FileUtils: this runs on the decoder's threads too.
SDL_Surface* decodeFile(const std::string& path) {
    const std::vector<unsigned char> bytes = PngRows::readFile(path);
    return bytes.empty() ? nullptr : decodePicture(bytes);
}

// Rows enough for a fraction of a millisecond: a frame's decoding stops close to its budget.
constexpr int kStepPixels = 32768;

// A PNG decoded a band of rows per step, for a decoder without threads.
class PngRowsWork : public PictureDecoder::Work {
public:
    explicit PngRowsWork(const std::string& path) : rows_(path, decodeFile) {}
    bool step() override { return rows_.step(kStepPixels); }
    SDL_Surface* release() override { return rows_.release(); }

private:
    PngRows rows_;
};

std::shared_ptr<PictureDecoder::Job> submitDecoding(const std::string& path) {
    if (PictureDecoder::isCooperative()) return PictureDecoder::submit(std::make_unique<PngRowsWork>(path));
    return PictureDecoder::submit([path] { return decodeFile(path); });
}

// One counter serves all textures, so a version number also tells two textures apart.
uint64_t nextVersion() {
    static uint64_t versions = 0;
    return ++versions;
}

} // namespace

// A picture whose pixels come later has its version from the start: decoding does not change it.
Texture2D::Texture2D() : version_(nextVersion()) { liveTextures().insert(this); }

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    dropSdlTexture();
    if (!surface_) return;
    // A file's pixels may be wanted again soon (a screen coming back); pixels set by hand may not.
    if (!sourceFile_.empty() && RecentPictures::budget() > 0) RecentPictures::keep(sourceFile_, sourceStamp_, surface_);
    else SDL_FreeSurface(surface_);
}

Ptr<Texture2D> Texture2D::createPending(const std::string& name, int width, int height) {
    Ptr<Texture2D> texture(new Texture2D());
    texture->name_ = name;
    texture->width_ = width;
    texture->height_ = height;
    return texture;
}

Ptr<Texture2D> Texture2D::createWithData(const std::vector<unsigned char>& bytes, const std::string& name) {
    if (bytes.empty()) return {};
    return createWithSurface(decodePicture(bytes), name);
}

Ptr<Texture2D> Texture2D::createWithFile(const std::string& path, const std::string& name) {
    if (SDL_Surface* kept = RecentPictures::take(path)) {
        Ptr<Texture2D> texture = createWithSurface(kept, name);
        if (texture) {
            texture->sourceFile_ = path;
            texture->sourceStamp_ = RecentPictures::stampOf(path);
        }
        return texture;
    }
    const RecentPictures::Stamp stamp =
        RecentPictures::budget() > 0 ? RecentPictures::stampOf(path) : RecentPictures::Stamp{};
    std::vector<unsigned char> head(24);
    {
        std::ifstream in(path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()))) head.clear();
    }
    int width = 0, height = 0;
    if (!pngSize(head, width, height)) return createWithData(FileUtils::getInstance()->getDataFromFile(path), name);
    Ptr<Texture2D> texture = createPending(name, width, height);
    texture->pendingFile_ = path;
    texture->sourceFile_ = path;
    texture->sourceStamp_ = stamp;
    texture->decoding_ = submitDecoding(path);
    return texture;
}

SDL_Surface* Texture2D::getSurface() const {
    if (!isDecoded()) decode();
    return surface_;
}

void Texture2D::decode() const {
    // Without a submitted job the file is decoded here, on the calling thread.
    surface_ = decoding_ ? PictureDecoder::take(*decoding_) : decodeFile(pendingFile_);
    // Both are cleared whatever the result, so the pending state ends with one attempt.
    decoding_.reset();
    pendingFile_.clear();
    if (!surface_) {
        log("picture '%s' does not decode", name_.c_str());
    } else if (surface_->w != width_ || surface_->h != height_) {
        // Frames were placed by the header's size; a picture that disagrees is damaged.
        log("picture '%s' is %dx%d, its header says %dx%d", name_.c_str(), surface_->w, surface_->h, width_, height_);
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
}

Ptr<Texture2D> Texture2D::createWithSurface(SDL_Surface* surface, const std::string& name) {
    surface = toOurFormat(surface);
    // Checked before the texture is made, so a failed decode or conversion gives null rather than
    // a texture with no pixels.
    if (!surface) return {};
    Ptr<Texture2D> texture(new Texture2D());
    texture->name_ = name;
    texture->setSurface(surface);
    return texture;
}

SDL_Surface* Texture2D::convertForTexture(SDL_Surface* surface) { return toOurFormat(surface); }

Texture2D* Texture2D::placeholder() {
    static Ptr<Texture2D> texture = [] {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, kPixelFormat);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 255, 255));
        return createWithSurface(s, "<missing>");
    }();
    return texture.get();
}

void Texture2D::setSurface(SDL_Surface* surface) {
    pendingFile_.clear();
    sourceFile_.clear();
    decoding_.reset();
    surface = toOurFormat(surface);
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = surface;
    width_ = surface_ ? surface_->w : 0;
    height_ = surface_ ? surface_->h : 0;
    version_ = nextVersion();
    dropSdlTexture();
}

uint32_t Texture2D::pixelRGBA(int x, int y) const {
    getSurface();
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    // pitch counts bytes and may exceed width × 4, so the row is found on a byte pointer before
    // the cast.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface_->format, &r, &g, &b, &a);
    // Red is the top byte: the placeholder's magenta reads 0xFF00FFFF.
    return (uint32_t(r) << 24) | (uint32_t(g) << 16) | (uint32_t(b) << 8) | a;
}

SDL_Texture* Texture2D::sdlTextureFor(Renderer& renderer) {
    // One handle is held at a time, so drawing in turn with two renderers uploads again at each
    // switch.
    if (sdlTexture_ && sdlSerial_ == renderer.getSerial()) return sdlTexture_;
    dropSdlTexture();
    if (!getSurface() || !renderer.sdl()) return nullptr;
    sdlTexture_ = SDL_CreateTextureFromSurface(renderer.sdl(), surface_);
    if (!sdlTexture_) {
        log("texture '%s' could not be uploaded: %s", name_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(sdlTexture_, SDL_BLENDMODE_BLEND);
    sdlSerial_ = renderer.getSerial();
    return sdlTexture_;
}

// SDL_DestroyRenderer frees the textures made with it, so handles are only cleared here;
// destroying them again would be a double free.
void Texture2D::forgetRenderer(uint64_t serial) {
    for (Texture2D* texture : liveTextures()) {
        if (texture->sdlSerial_ == serial) {
            texture->sdlTexture_ = nullptr;
            texture->sdlSerial_ = 0;
        }
    }
}

void Texture2D::dropSdlTexture() {
    // A held texture always belongs to a live renderer (forgetRenderer clears the others).
    if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
    sdlTexture_ = nullptr;
    sdlSerial_ = 0;
}

} // namespace eng
