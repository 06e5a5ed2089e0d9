#include "engine/render/FontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FileStamp.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <string>

namespace eng {

namespace {
// A plain pointer, never freed at exit: other singletons release into it while the
// process ends, in an order nobody controls.
FontCache*& instance() {
    static FontCache* cache = nullptr;
    return cache;
}
constexpr int kMaxPixelSize = 1024;

// Font files are megabytes and never change while the game runs, but the cache is rebuilt
// for every headless game: the bytes outlive it, keyed by the file's path, size and time.
std::shared_ptr<std::vector<unsigned char>> sharedFileBytes(const std::string& file) {
    static auto* files = new std::map<std::string, std::shared_ptr<std::vector<unsigned char>>>();
    const std::string key = fileStamp(file);
    if (key.empty()) return nullptr;
    if (auto it = files->find(key); it != files->end()) return it->second;
    auto bytes = std::make_shared<std::vector<unsigned char>>(FileUtils::getInstance()->getDataFromFile(file));
    if (bytes->empty()) return nullptr;
    (*files)[key] = bytes;
    return bytes;
}
} // namespace

FontCache* FontCache::getInstance() {
    if (!instance()) {
        if (!TTF_WasInit() && TTF_Init() != 0) log("font engine failed to start: %s", TTF_GetError());
        instance() = new FontCache();
    }
    return instance();
}

void FontCache::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

FontCache::~FontCache() {
    // A missing file's entries share the bundled font: close each font once.
    std::set<TTF_Font*> open;
    for (auto& entry : fonts_) open.insert(entry.second);
    for (TTF_Font* font : open) TTF_CloseFont(font);
}

std::string FontCache::systemFontFile(const std::string& name) {
    if (name.find('.') != std::string::npos && FileUtils::getInstance()->isFileExist(name)) return name;
    return kBundledFont;
}

std::shared_ptr<std::vector<unsigned char>> FontCache::fileBytes(const std::string& file) {
    if (auto it = files_.find(file); it != files_.end()) return it->second;
    auto bytes = sharedFileBytes(file);
    if (!bytes) return nullptr;
    files_[file] = bytes;
    return bytes;
}

TTF_Font* FontCache::getFont(const std::string& file, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(file, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

    TTF_Font* font = nullptr;
    if (auto bytes = fileBytes(file)) {
        // The bytes stay alive in files_ for as long as the font is open.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
        font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    }
    if (!font) {
        if (reportedMissing_.insert(file).second) log("font '%s' cannot be opened", file.c_str());
        if (file == kBundledFont) return nullptr;
        font = getFont(kBundledFont, pixelSize);
        if (!font) return nullptr;
        fonts_[key] = font;
        return font;
    }
    fonts_[key] = font;
    return font;
}

} // namespace eng
