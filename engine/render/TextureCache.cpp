/*
 * Keeps pictures by name in one map and hands out plain pointers, which stay good while something
 * holds a reference, normally the map itself. addImage loads a name on its first request and
 * answers later ones from the map, where addTexture also puts pictures made elsewhere. Everything
 * goes through the single instance, which is built on first use and again after destroyInstance().
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/PictureDecoder.h"

#include <memory>

namespace eng {

namespace {
// A plain pointer, never freed at exit: other singletons release into it while the
// process ends, in an order nobody controls.
TextureCache*& instance() {
    static TextureCache* cache = nullptr;
    return cache;
}
} // namespace

TextureCache* TextureCache::getInstance() {
    if (!instance()) instance() = new TextureCache();
    return instance();
}

void TextureCache::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second.get();
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    Ptr<Texture2D> texture = path.empty() ? nullptr : Texture2D::createWithFile(path, name);
    if (!texture) {
        // Only the log line is limited to once per name. A failure stores nothing in textures_, so
        // the next request tries to load again.
        if (reportedMissing_.insert(name).second) log("picture '%s' is missing or unreadable", name.c_str());
        return nullptr;
    }
    textures_[name] = texture;
    return texture.get();
}

void TextureCache::prefetch(const std::string& name) {
    if (PictureDecoder::isRunning()) addImage(name);
}

void TextureCache::addTexture(const std::string& name, Ptr<Texture2D> texture) {
    if (texture) textures_[name] = std::move(texture);
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) { textures_.erase(name); }

// One picture may sit under several names, so the search goes on after a match; erase() returns
// the next entry and keeps the iterator valid.
void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        it = it->second.get() == texture ? textures_.erase(it) : std::next(it);
    }
}

void TextureCache::removeAllTextures() { textures_.clear(); }

} // namespace eng
