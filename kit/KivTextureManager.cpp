/*
 * Maps a file name to one counted texture record, shared by everybody who adds the same name. The
 * first add builds the record, which loads itself with a count of 1; later adds only raise the
 * count, and removals lower it until the record is erased. Each add therefore needs one matching
 * removal under the same key.
 */
#include "kit/KivTextureManager.h"

namespace {
std::unique_ptr<KivTextureManager>& instanceSlot() {
    static std::unique_ptr<KivTextureManager> instance;
    return instance;
}
} // namespace

KivTextureManager* KivTextureManager::getInstance() {
    std::unique_ptr<KivTextureManager>& slot = instanceSlot();
    if (!slot) slot.reset(new KivTextureManager());
    return slot.get();
}

void KivTextureManager::releaseInstance() { instanceSlot().reset(); }

void KivTextureManager::addTextureByPlistFile(std::string plistFile, std::string imgFile) {
    auto it = textures_.find(plistFile);
    if (it != textures_.end()) {
        it->second->textureRetain();
        return;
    }
    textures_.emplace(plistFile, std::make_unique<KivTexture>(plistFile, imgFile));
}

void KivTextureManager::addTextureByImgFile(std::string imgFile) {
    auto it = textures_.find(imgFile);
    if (it != textures_.end()) {
        it->second->textureRetain();
        return;
    }
    textures_.emplace(imgFile, std::make_unique<KivTexture>(imgFile));
}

void KivTextureManager::removeTextureByPlistFile(std::string plistFile, std::string) {
    removeTextureByKey(std::move(plistFile));
}

void KivTextureManager::removeTextureByImgFile(std::string imgFile) { removeTextureByKey(std::move(imgFile)); }

void KivTextureManager::removeTextureByKey(std::string key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) return;
    it->second->textureRelease();
    // By now textureRelease has already unloaded the files; erasing the emptied record makes the
    // next add load them again instead of raising a dead count.
    if (it->second->getRefCount() < 1) textures_.erase(it);
}

const KivTexture* KivTextureManager::getTexture(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}
