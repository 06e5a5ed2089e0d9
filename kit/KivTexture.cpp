/*
 * Loads an atlas or a plain picture into the engine's caches at construction and unloads it on the
 * last release or at destruction. Both exits go through cleanUpTexture, which empties each name
 * once it is unloaded, so a destructor that follows the last release unloads nothing twice.
 */
#include "kit/KivTexture.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

KivTexture::KivTexture(const std::string& imgFile) : imgFile_(imgFile) { loadTexture(); }

KivTexture::KivTexture(const std::string& plistFile, const std::string& imgFile)
    : plistFile_(plistFile), imgFile_(imgFile) {
    loadTexture();
}

KivTexture::~KivTexture() { cleanUpTexture(); }

void KivTexture::loadTexture() {
    refCount_ = 0;
    if (!plistFile_.empty()) {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistFile_);
    } else if (!imgFile_.empty()) {
        eng::TextureCache::getInstance()->addImage(imgFile_);
    } else {
        return;
    }
    refCount_ = 1;
}

void KivTexture::cleanUpTexture() {
    if (!plistFile_.empty()) {
        eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plistFile_);
        plistFile_.clear();
    }
    if (!imgFile_.empty()) {
        eng::TextureCache::getInstance()->removeTextureForKey(imgFile_);
        imgFile_.clear();
    }
}

KivTexture* KivTexture::textureRetain() {
    ++refCount_;
    return this;
}

void KivTexture::textureRelease() {
    // The test reads the count before the decrement: 2 drops to 1 and stays loaded, 1 drops to 0
    // and unloads.
    if (refCount_-- <= 1) cleanUpTexture();
}
