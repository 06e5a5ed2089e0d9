/*
 * Builds animations by turning a prefix and a frame index into names and fetching the frames in
 * index order. Both builders number from 0 through frameName(), so cached frames and picture files
 * share one naming scheme. The third entry only derives the prefix and hands over to the cached
 * builder.
 */
#include "kit/KivAnimationManager.h"

#include "engine/render/SpriteFrameCache.h"

#include <vector>

namespace {
constexpr size_t kFrameNameBuffer = 64;
}

std::string KivAnimationManager::frameName(const std::string& name, int i) {
    std::string frame = name + "_" + std::to_string(i) + ".png";
    // A 58-byte name with index 0 makes 64 bytes and loses its final "g", so with one-digit
    // indices the name may have at most 57 bytes.
    if (frame.size() > kFrameNameBuffer - 1) frame.resize(kFrameNameBuffer - 1);
    return frame;
}

eng::Ptr<eng::Animation> KivAnimationManager::getAnimationByName(const std::string& name, int frameCount, float delay) {
    std::vector<eng::Ptr<eng::SpriteFrame>> frames;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    for (int i = 0; i < frameCount; ++i) frames.emplace_back(cache->getSpriteFrameOrPlaceholder(frameName(name, i)));
    return eng::Animation::createWithSpriteFrames(frames, delay, 1);
}

eng::Ptr<eng::Animation> KivAnimationManager::getAnimationByNameFromPic(const std::string& name, int frameCount,
                                                                        float delay) {
    eng::Ptr<eng::Animation> animation = eng::Animation::create();
    for (int i = 0; i < frameCount; ++i) animation->addSpriteFrameWithFile(frameName(name, i));
    animation->setDelayPerUnit(delay);
    animation->setRestoreOriginalFrame(false);
    return animation;
}

eng::Ptr<eng::Animation> KivAnimationManager::getAnimationByFirstFrameName(const std::string& firstFrameName,
                                                                           int frameCount, float delay) {
    size_t cut = firstFrameName.rfind('_');
    // "magnet_bubble_3.png" gives "magnet_bubble", and counting still starts at 0. Without a '_'
    // the whole string serves as the prefix.
    return getAnimationByName(cut == std::string::npos ? firstFrameName : firstFrameName.substr(0, cut), frameCount,
                              delay);
}
