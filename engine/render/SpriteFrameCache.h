#pragma once
// SpriteFrameCache: frames by name, read from atlas property lists (frames → frame, offset,
// rotated, sourceSize; metadata.textureFileName, relative to the plist's folder). Frame names
// are global. The atlas picture goes through the TextureCache under "<plist folder>/<file>".

#include "engine/base/Value.h"
#include "engine/render/SpriteFrame.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Adds every frame of the atlas; false (one log line) when the plist or its picture is
    // missing or malformed. Adding a file again refreshes its frames.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Same, with the picture named by the caller instead of the plist's metadata.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Removes the frames that file added (frames replaced since by another file stay).
    void removeSpriteFramesFromFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    // Null when absent (logged once per name).
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // The frame, or the magenta placeholder when absent (logged once per name).
    SpriteFrame* getSpriteFrameOrPlaceholder(const std::string& name);
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    bool addFromValue(const std::string& plist, const std::string& textureFile,
                      const Value& root);
    void reportMissing(const std::string& name);

    std::map<std::string, Ptr<SpriteFrame>> frames_;
    // What each file added, so removing it leaves frames other files replaced since.
    std::map<std::string, std::vector<std::pair<std::string, Ptr<SpriteFrame>>>> framesByFile_;
    std::set<std::string> reportedMissing_;
};

} // namespace eng
