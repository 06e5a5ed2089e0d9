/*
 * Records a key for each load and gives the keys back in the destructor; a key taken twice is
 * listed twice and so released twice, which keeps the manager's count even.
 */
#include "ui/SceneResources.h"

#include "kit/KivTextureManager.h"

SceneResources::~SceneResources() {
    auto* textures = KivTextureManager::getInstance();
    for (const auto& key : keys_) textures->removeTextureByKey(key);
}

void SceneResources::addAtlas(const std::string& plistFile, const std::string& imgFile) {
    KivTextureManager::getInstance()->addTextureByPlistFile(plistFile, imgFile);
    keys_.push_back(plistFile);
}

void SceneResources::addPicture(const std::string& imgFile) {
    KivTextureManager::getInstance()->addTextureByImgFile(imgFile);
    keys_.push_back(imgFile);
}

// Loads nothing: the count taken by the loader passes to this object, so the loader must not
// release it as well.
void SceneResources::adoptKey(const std::string& key) { keys_.push_back(key); }
