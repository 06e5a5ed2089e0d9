/*
 * Caches pictures made from texture regions: copies scaled and mirrored to a requested size, and
 * regions turned a quarter turn back. A lookup builds the key, makes the picture on a miss and
 * stamps it with the current frame. endFrame advances that frame count and now and then drops what
 * has gone unused too long, while zoomed copies also share a byte budget enforced as they are
 * requested. The cache owns what it returns, so callers only borrow the pointers.
 */
#include "engine/render/PreparedPictures.h"

#include "engine/render/FrameDamage.h"
#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace eng {

namespace {

// Works in place on pixels of 4 bytes. Rows are handled by width rather than pitch, so padding at
// their ends stays put.
void mirror(SDL_Surface& s, bool flipX, bool flipY) {
    auto* bytes = static_cast<uint8_t*>(s.pixels);
    if (flipX) {
        for (int y = 0; y < s.h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(bytes + y * s.pitch);
            std::reverse(row, row + s.w);
        }
    }
    if (flipY) {
        for (int top = 0, bottom = s.h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(bytes + top * s.pitch, bytes + top * s.pitch + s.w * 4, bytes + bottom * s.pitch);
    }
}

// Into `out` (of width × height); false when the source lies outside the picture.
bool scaleInto(SDL_Surface& picture, const SDL_Rect& source, SDL_Surface& out, bool flipX, bool flipY) {
    SDL_Rect src = source;
    SDL_Rect whole{0, 0, picture.w, picture.h};
    if (!SDL_IntersectRect(&src, &whole, &src)) return false;
    SDL_Rect dst{0, 0, out.w, out.h};
    // The same smooth scaling the software renderer applies to a scaled copy.
    if (SDL_SoftStretchLinear(&picture, &src, &out, &dst) != 0) return false;
    mirror(out, flipX, flipY);
    return true;
}

SDL_Surface* scaled(SDL_Surface& picture, const SDL_Rect& source, int width, int height, bool flipX, bool flipY) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, picture.format->format);
    if (out && !scaleInto(picture, source, *out, flipX, flipY)) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

} // namespace

PreparedPictures::~PreparedPictures() { clear(); }

size_t PreparedPictures::KeyHash::operator()(const Key& k) const {
    // The casts through uint32_t below stop a negative coordinate from spreading sign bits over
    // the upper half. The flips pack into 0 to 3, and the last shift brings high bits down into
    // the low ones.
    uint64_t h = k.version * 0x9e3779b97f4a7c15ull;
    for (int v : {k.x, k.y, k.w, k.h, k.width, k.height, int(k.flipX) * 2 + int(k.flipY)})
        h = (h ^ uint64_t(uint32_t(v))) * 0xff51afd7ed558ccdull;
    return size_t(h ^ (h >> 29));
}

PreparedPictures::Key PreparedPictures::keyOf(const Texture2D& texture, const SDL_Rect& s, int width, int height,
                                              bool flipX, bool flipY) {
    // The version stands for the texture, whose address is not in the key. A new version therefore
    // misses the old entries, which age out in endFrame, and textures sharing a version would
    // share pictures.
    return Key{texture.getVersion(), s.x, s.y, s.w, s.h, width, height, flipX, flipY};
}

SDL_Surface* PreparedPictures::find(const Key& key, Texture2D& texture, const SDL_Rect& source, bool zoomed) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SDL_Surface* picture = texture.getSurface();
        // A surface that needs locking cannot have its pixels read directly, so no copy is made.
        // Failures are not recorded; the next call tries again.
        if (!picture || SDL_MUSTLOCK(picture)) return nullptr;
        SDL_Surface* made = scaled(*picture, source, key.width, key.height, key.flipX, key.flipY);
        if (!made) return nullptr;
        it = entries_.emplace(key, Entry{made, frame_, 0, zoomed, false, PixelBox{}}).first;
        // Counted when made and subtracted in erase by the same product: an 800 × 600 copy with
        // 4-byte pixels and no padding is 1,920,000 bytes.
        if (zoomed) zoomedBytes_ += size_t(made->pitch) * size_t(made->h);
    }
    it->second.lastFrame = frame_;
    // Orders uses within one frame, where lastFrame would tie.
    it->second.lastUse = ++uses_;
    return it->second.surface;
}

SDL_Surface* PreparedPictures::get(Texture2D& texture, const SDL_Rect& source, int width, int height, bool flipX,
                                   bool flipY) {
    if (width <= 0 || height <= 0) return nullptr;
    return find(keyOf(texture, source, width, height, flipX, flipY), texture, source, false);
}

// Asking for another zoomed copy can free ones returned earlier, so draw each before requesting
// the next.
SDL_Surface* PreparedPictures::getZoomed(Texture2D& texture, const SDL_Rect& source, int width, int height, bool flipX,
                                         bool flipY) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* picture = find(keyOf(texture, source, width, height, flipX, flipY), texture, source, true);
    // The one just made or used is the newest: it goes last, and alone only when it is over the
    // budget by itself, after this call.
    while (picture && zoomedBytes_ > kZoomedBytes && dropOldestZoomed(picture)) {
    }
    return picture;
}

bool PreparedPictures::dropOldestZoomed(const SDL_Surface* keep) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->second.zoomed && it->second.surface != keep &&
            (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
            oldest = it;
    if (oldest == entries_.end()) return false;
    erase(oldest);
    return true;
}

void PreparedPictures::erase(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
    // The size must be read before the surface is freed. Callers that are iterating have to step
    // past the entry first.
    if (it->second.zoomed) zoomedBytes_ -= size_t(it->second.surface->pitch) * size_t(it->second.surface->h);
    SDL_FreeSurface(it->second.surface);
    entries_.erase(it);
}

Texture2D* PreparedPictures::upright(Texture2D& texture, const SDL_Rect& source) {
    const Key key = keyOf(texture, source, 0, 0, false, false);
    auto it = uprights_.find(key);
    if (it == uprights_.end()) {
        SDL_Surface* stored = texture.getSurface();
        // Only a region wholly inside the picture: anything else stays with SDL, which clips it.
        if (!stored || SDL_MUSTLOCK(stored) || stored->format->BytesPerPixel != 4 || source.w <= 0 || source.h <= 0 ||
            source.x < 0 || source.y < 0 || source.x + source.w > stored->w || source.y + source.h > stored->h)
            return nullptr;
        // Turned back: the picture's top-left is the region's top-right.
        SDL_Surface* turned = SDL_CreateRGBSurfaceWithFormat(0, source.h, source.w, 32, stored->format->format);
        if (!turned) return nullptr;
        for (int y = 0; y < turned->h; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(turned->pixels) + y * turned->pitch);
            // Row y of the result is a column of the region, counted from its right edge. For a
            // region 3 wide and 2 high at (0, 0), the result is 2 wide and 3 high; its top row
            // comes from column 2, its bottom row from column 0.
            const int storedX = source.x + source.w - 1 - y;
            for (int x = 0; x < turned->w; ++x)
                row[x] = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(stored->pixels) +
                                                           (source.y + x) * stored->pitch)[storedX];
        }
        Ptr<Texture2D> made = Texture2D::createWithSurface(turned, texture.getName());
        if (!made) return nullptr;
        it = uprights_.emplace(key, Upright{made, frame_}).first;
    }
    it->second.lastFrame = frame_;
    return it->second.texture.get();
}

PixelBox PreparedPictures::keep(Texture2D& texture, const SDL_Rect& source, int width, int height, bool flipX,
                                bool flipY) {
    auto it = entries_.find(keyOf(texture, source, width, height, flipX, flipY));
    if (it == entries_.end()) return PixelBox{};
    Entry& entry = it->second;
    // Keeps a picture alive in a frame that does not fetch it. lastUse is left alone, so this does
    // not protect a zoomed copy from the byte budget.
    entry.lastFrame = frame_;
    if (!entry.opaqueFound) {
        // Only panels and backdrops hide enough to matter; small pictures come and go (a score's
        // text), and looking at each would cost more than it saves.
        constexpr int kSmallest = 4 * FrameDamage::kTile;
        if (width >= kSmallest && height >= kSmallest) entry.opaque = opaqueArea(*entry.surface);
        // Set for small pictures too, which keep the default box, so the search is decided once
        // per entry.
        entry.opaqueFound = true;
    }
    return entry.opaque;
}

void PreparedPictures::endFrame() {
    ++frame_;
    if (frame_ % 25 != 0) return; // looking twice a second is plenty
    for (auto it = entries_.begin(); it != entries_.end();) {
        // As this runs on every 25th frame, an entry can outlive kKeepFrames by up to 24 frames
        // before it goes.
        if (frame_ - it->second.lastFrame > kKeepFrames) {
            // The iterator moves on before erase invalidates the entry it pointed to; erasing from
            // an unordered_map leaves the others valid.
            erase(it++);
        } else {
            ++it;
        }
    }
    for (auto it = uprights_.begin(); it != uprights_.end();) {
        if (frame_ - it->second.lastFrame > kKeepFrames) it = uprights_.erase(it);
        else ++it;
    }
}

void PreparedPictures::clear() {
    // Entries hold raw surfaces that must be freed by hand, whereas the upright textures are
    // released through their Ptr. The byte count returns to zero with them, or the budget would
    // stay partly used.
    for (auto& [key, entry] : entries_) SDL_FreeSurface(entry.surface);
    entries_.clear();
    uprights_.clear();
    zoomedBytes_ = 0;
}

} // namespace eng
