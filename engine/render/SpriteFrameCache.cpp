/*
 * Turns atlas property lists into sprite frames that are looked up by name. Loading parses the
 * plist, or reuses an earlier parse, settles on a picture path, gets that texture from
 * TextureCache and then files each usable frame twice: in frames_ for lookup and in framesByFile_
 * to record which atlas brought it. Removal compares the two, so an atlas takes away only frames
 * that are still its own. Lookups hand out raw pointers from the Ptr entries, so a caller that
 * outlasts a removal needs its own Ptr.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/platform/Plist.h"
#include "engine/render/FileStamp.h"
#include "engine/render/TextureCache.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

namespace eng {

namespace {

// A plain pointer, never freed at exit: other singletons release into it while the
// process ends, in an order nobody controls.
SpriteFrameCache*& instance() {
    static SpriteFrameCache* cache = nullptr;
    return cache;
}

bool finite(float v) { return std::isfinite(v); }

// "{{x,y},{w,h}}"
bool parseRect(const std::string& text, Rect& out) {
    // sscanf's %f also accepts "inf" and "nan", so a count of four is not enough. out is written
    // only after the checks pass.
    float x, y, w, h;
    if (std::sscanf(text.c_str(), " { { %f , %f } , { %f , %f } }", &x, &y, &w, &h) != 4) return false;
    if (!finite(x) || !finite(y) || !finite(w) || !finite(h)) return false;
    out = Rect(x, y, w, h);
    return true;
}

// "{x,y}"
bool parsePair(const std::string& text, float& a, float& b) {
    if (std::sscanf(text.c_str(), " { %f , %f }", &a, &b) != 2) return false;
    return finite(a) && finite(b);
}

// "ui/main.plist" gives "ui/" with the slash kept; a bare file name gives an empty folder, so the
// picture name is used as it stands.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Edges may touch: in a 128-wide texture x 100 with width 28 fits, width 29 does not.
bool fitsInside(const Rect& region, const Texture2D& texture) {
    return region.size.width > 0 && region.size.height > 0 && region.origin.x >= 0 && region.origin.y >= 0 &&
           region.getMaxX() <= float(texture.getPixelsWide()) && region.getMaxY() <= float(texture.getPixelsHigh());
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!instance()) instance() = new SpriteFrameCache();
    return instance();
}

// The parsed atlases live outside the instance, so a cache created later reuses them.
void SpriteFrameCache::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

namespace {
// Atlas files never change while the game runs, but the cache is rebuilt for every headless
// game: what they say is kept by the file's stamp. Missing files are not kept.
const Value& parsedAtlas(const std::string& plist) {
    static auto* atlases = new std::map<std::string, Value>();
    static const Value kNothing;
    // With no stamp there is nothing to key on; the empty Value returned is not stored, so a later
    // call looks again.
    const std::string key = fileStamp(plist);
    if (key.empty()) return kNothing;
    auto it = atlases->find(key);
    if (it == atlases->end()) it = atlases->emplace(key, Plist::parseFile(plist)).first;
    // Map nodes do not move and no entry is erased, so callers may hold this reference while other
    // atlases are added.
    return it->second;
}
} // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    const Value& root = parsedAtlas(plist);
    if (!root.asValueMap().count("frames")) {
        log("atlas '%s' is missing or has no frames", plist.c_str());
        return false;
    }
    std::string textureFile = valueAt(valueAt(root.asValueMap(), "metadata").asValueMap(), "textureFileName").asString();
    if (textureFile.empty()) {
        // No name given: the picture beside the plist with the same base name.
        size_t dot = plist.find_last_of('.');
        // "ui/main.plist" becomes "ui/main.png"; with no dot, substr keeps the whole name.
        return addFromValue(plist, plist.substr(0, dot) + ".png", root);
    }
    return addFromValue(plist, folderOf(plist) + textureFile, root);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    const Value& root = parsedAtlas(plist);
    if (!root.asValueMap().count("frames")) {
        log("atlas '%s' is missing or has no frames", plist.c_str());
        return false;
    }
    return addFromValue(plist, textureFile, root);
}

bool SpriteFrameCache::addFromValue(const std::string& plist, const std::string& textureFile, const Value& root) {
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("atlas '%s': picture '%s' is missing", plist.c_str(), textureFile.c_str());
        return false;
    }
    // Runs only once the picture is there, so a failed reload leaves the earlier frames in place.
    // Names dropped from the plist since the last load disappear here.
    removeSpriteFramesFromFile(plist);
    // The entry exists even if every frame is skipped, so the file still counts as loaded.
    auto& added = framesByFile_[plist];
    int skipped = 0;
    for (const auto& [name, entry] : valueAt(root.asValueMap(), "frames").asValueMap()) {
        const ValueMap& fields = entry.asValueMap();
        Rect rect;
        float ox = 0, oy = 0, sw = 0, sh = 0;
        bool rotated = valueAt(fields, "rotated").asBool();
        if (!parseRect(valueAt(fields, "frame").asString(), rect)) { ++skipped; continue; }
        // A missing offset or sourceSize leaves zeros: no shift, and SpriteFrame::create falls
        // back to the rect's size.
        parsePair(valueAt(fields, "offset").asString(), ox, oy);
        parsePair(valueAt(fields, "sourceSize").asString(), sw, sh);
        Ptr<SpriteFrame> frame = SpriteFrame::create(texture, rect, rotated, Vec2(ox, oy), Size(sw, sh));
        // A region outside the picture would draw garbage or nothing; such a frame is refused.
        if (!fitsInside(frame->getTextureRegion(), *texture)) { ++skipped; continue; }
        frames_[name] = frame;
        added.emplace_back(name, frame);
    }
    if (skipped) log("atlas '%s': %d malformed frame(s) skipped", plist.c_str(), skipped);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = framesByFile_.find(plist);
    if (it == framesByFile_.end()) return;
    for (const auto& [name, frame] : it->second) {
        auto current = frames_.find(name);
        // If atlas B has replaced "hero" from atlas A, the pointers differ and removing A leaves
        // B's frame.
        if (current != frames_.end() && current->second.get() == frame.get()) frames_.erase(current);
    }
    framesByFile_.erase(it);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesByFile_.count(plist) != 0;
}

void SpriteFrameCache::addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name) {
    if (frame) frames_[name] = std::move(frame);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

// reportedMissing_ is kept, so names already logged stay quiet after a clear.
void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    framesByFile_.clear();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second.get();
    reportMissing(name);
    return nullptr;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameOrPlaceholder(const std::string& name) {
    SpriteFrame* frame = getSpriteFrameByName(name);
    return frame ? frame : SpriteFrame::placeholder();
}

void SpriteFrameCache::reportMissing(const std::string& name) {
    if (reportedMissing_.insert(name).second) log("sprite frame '%s' is missing", name.c_str());
}

} // namespace eng
