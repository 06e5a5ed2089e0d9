#pragma once
// TextureCache: pictures by asset name, loaded once through FileUtils and SDL_image (a PNG's
// pixels on first use: see Texture2D).
// A name that cannot be loaded gives null and one log line (per name); never a crash.

#include "engine/render/Texture2D.h"

#include <map>
#include <set>
#include <string>

namespace eng {

class TextureCache {
public:
    static TextureCache* getInstance();
    // Drops every texture (tests, shutdown). Sprites still drawing one keep it alive.
    static void destroyInstance();

    // The cached or freshly loaded picture; null when missing or undecodable.
    Texture2D* addImage(const std::string& name);
    // A picture a coming screen will draw: while the PictureDecoder runs (the window, the page)
    // it is loaded now, so it decodes ahead; otherwise nothing happens (headless play stays lazy).
    void prefetch(const std::string& name);
    // Registers a picture made elsewhere under a name (replacing any earlier one).
    void addTexture(const std::string& name, Ptr<Texture2D> texture);
    Texture2D* getTextureForKey(const std::string& name) const;
    bool hasTexture(const std::string& name) const { return textures_.count(name) != 0; }
    // Removing an absent key does nothing.
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    std::map<std::string, Ptr<Texture2D>> textures_;
    std::set<std::string> reportedMissing_;
};

} // namespace eng
