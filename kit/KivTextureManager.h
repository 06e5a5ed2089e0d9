#pragma once
// KivTextureManager: counts the users of each atlas and picture, so screens that share one
// can each add it when built and remove it when destroyed; the last removal unloads it.
// Keys: the ".plist" file for an atlas, the picture file for a plain picture.

#include "kit/KivTexture.h"

#include <map>
#include <memory>
#include <string>

class KivTextureManager {
public:
    static KivTextureManager* getInstance();
    // Drops the table; records still counted unload as they go, so nothing leaks (tests).
    static void releaseInstance();

    void addTextureByPlistFile(std::string plistFile, std::string imgFile);
    void addTextureByImgFile(std::string imgFile);
    // `imgFile` is not used: the entry is found by its plist.
    void removeTextureByPlistFile(std::string plistFile, std::string imgFile);
    void removeTextureByImgFile(std::string imgFile);
    // An absent key does nothing.
    void removeTextureByKey(std::string key);

    // The record under `key`, or null.
    const KivTexture* getTexture(const std::string& key) const;
    size_t getTextureCount() const { return textures_.size(); }

private:
    KivTextureManager() = default;
    std::map<std::string, std::unique_ptr<KivTexture>> textures_;
};
