#pragma once
// KivTexture: one counted atlas or plain picture of KivTextureManager. Loading puts the
// frames (or the picture) into the engine's caches; the last release takes them out again.

#include <cstdint>
#include <string>

class KivTexture {
public:
    // A plain picture: loads it into the texture cache.
    explicit KivTexture(const std::string& imgFile);
    // An atlas: loads its frames; `imgFile` is the sheet's picture, dropped on clean-up.
    KivTexture(const std::string& plistFile, const std::string& imgFile);
    ~KivTexture();
    KivTexture(const KivTexture&) = delete;
    KivTexture& operator=(const KivTexture&) = delete;

    // Count 1 after a load, 0 when both names are empty.
    void loadTexture();
    // Unloads what is named and clears the names, so a second call does nothing.
    void cleanUpTexture();
    KivTexture* textureRetain();
    // Cleans up when the count before the decrement was 1 or less.
    void textureRelease();
    int32_t getRefCount() const { return refCount_; }
    const std::string& getPlistFile() const { return plistFile_; }
    const std::string& getImgFile() const { return imgFile_; }

private:
    int32_t refCount_ = 0;
    std::string plistFile_;
    std::string imgFile_;
};
