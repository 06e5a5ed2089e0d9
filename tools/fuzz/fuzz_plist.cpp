// Property lists and the sprite atlases made of them: any text parsed into values, written
// back and parsed again, then read as an atlas over a small real picture.

#include "tools/fuzz/FuzzSupport.h"

#include "engine/platform/Plist.h"
#include "engine/render/SpriteFrameCache.h"

#include <SDL.h>
#include <SDL_image.h>

namespace {
void writePicture() {
    static bool done = false;
    if (done) return;
    done = true;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    IMG_SavePNG(s, (fuzz::scratch() + "atlas.png").c_str());
    SDL_FreeSurface(s);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    writePicture();
    const std::string xml = fuzz::text(data, size);
    eng::Value value = eng::Plist::parseString(xml, "fuzz");
    // What we write we read back the same way.
    const std::string written = eng::Plist::write(value);
    if (!written.empty()) eng::Plist::parseString(written, "fuzz rewritten");

    fuzz::put("atlas.plist", xml);
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    cache->addSpriteFramesWithFile("atlas.plist", "atlas.png");
    cache->addSpriteFramesWithFile("atlas.plist");
    cache->removeSpriteFramesFromFile("atlas.plist");
    return 0;
}
