#pragma once
// PreparedPictures: pictures scaled once to the size they are drawn at on a target of another
// scale than the design's (a window), so each frame copies them 1:1 instead of scaling them
// again. Keyed by the texture's version, the source region, the size and the mirroring; a
// picture not asked for during a few seconds of frames is dropped (screens no longer shown, a
// label whose text changed).

#include "engine/base/Ref.h"
#include "engine/render/OpaqueArea.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

struct SDL_Rect;
struct SDL_Surface;

namespace eng {

class Texture2D;

class PreparedPictures {
public:
    static constexpr uint64_t kKeepFrames = 150;
    static constexpr size_t kZoomedBytes = size_t(8) << 20;

    PreparedPictures() = default;
    ~PreparedPictures();
    PreparedPictures(const PreparedPictures&) = delete;
    PreparedPictures& operator=(const PreparedPictures&) = delete;

    // `source` of the texture scaled smoothly to width × height and mirrored as asked; made on
    // first use; null when the texture has no pixels or the size is empty.
    SDL_Surface* get(Texture2D& texture, const SDL_Rect& source, int width, int height, bool flipX, bool flipY);
    // The same for a draw at another scale (a breathing button, a picture zooming in). Such
    // sizes come and go, so they share a budget of kZoomedBytes, the least recently used going
    // first; valid until the next call.
    SDL_Surface* getZoomed(Texture2D& texture, const SDL_Rect& source, int width, int height, bool flipX, bool flipY);
    // `source` of a texture that stores it turned 90° clockwise (an atlas frame), as an upright
    // picture of its own, so it takes the straight paths; made on first use, dropped with the
    // others; null when the texture has no pixels.
    Texture2D* upright(Texture2D& texture, const SDL_Rect& source);
    // Keeps a picture drawn this frame although it was not asked for (its part of the screen did
    // not change). Gives where the prepared picture is wholly opaque (found once; empty when it
    // is not made yet).
    PixelBox keep(Texture2D& texture, const SDL_Rect& source, int width, int height, bool flipX, bool flipY);
    // Counts a frame and drops what was not used for kKeepFrames.
    void endFrame();
    void clear();
    size_t count() const { return entries_.size(); }
    size_t zoomedBytes() const { return zoomedBytes_; }

private:
    struct Key {
        uint64_t version;
        int x, y, w, h, width, height;
        bool flipX, flipY;
        bool operator==(const Key& o) const {
            return version == o.version && x == o.x && y == o.y && w == o.w && h == o.h && width == o.width &&
                   height == o.height && flipX == o.flipX && flipY == o.flipY;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Surface* surface = nullptr;
        uint64_t lastFrame = 0;
        uint64_t lastUse = 0; // zoomed ones: which call used it last
        bool zoomed = false;
        bool opaqueFound = false;
        PixelBox opaque;
    };
    SDL_Surface* find(const Key& key, Texture2D& texture, const SDL_Rect& source, bool zoomed);
    bool dropOldestZoomed(const SDL_Surface* keep);
    void erase(std::unordered_map<Key, Entry, KeyHash>::iterator it);
    static Key keyOf(const Texture2D& texture, const SDL_Rect& source, int width, int height, bool flipX, bool flipY);

    struct Upright {
        Ptr<Texture2D> texture;
        uint64_t lastFrame = 0;
    };

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::unordered_map<Key, Upright, KeyHash> uprights_; // sizes and mirroring unused
    uint64_t frame_ = 0;
    uint64_t uses_ = 0;
    size_t zoomedBytes_ = 0;
};

} // namespace eng
