#pragma once
// SceneResources: the atlases and pictures one scene or panel holds through the counted
// texture manager. Each add loads (or counts) at once; destruction gives back every key it
// holds, in the order they were taken, so a screen's unloads always mirror its loads.

#include <string>
#include <vector>

class SceneResources {
public:
    SceneResources() = default;
    ~SceneResources();
    SceneResources(const SceneResources&) = delete;
    SceneResources& operator=(const SceneResources&) = delete;

    // An atlas as its ".plist" and the sheet's ".png"; released with this object.
    void addAtlas(const std::string& plistFile, const std::string& imgFile);
    // A plain picture by file name; released with this object.
    void addPicture(const std::string& imgFile);
    // A key someone else loaded for this scene (the loading screen loads the play atlases);
    // only released with this object.
    void adoptKey(const std::string& key);

    const std::vector<std::string>& keys() const { return keys_; }

private:
    std::vector<std::string> keys_;
};
