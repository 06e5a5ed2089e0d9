#pragma once
// Skeleton: our frame-based skeleton (docs/asset-formats.md): a JSON file naming an atlas, the
// point of the frame that sits on the node's origin, and named animations made of atlas frames.
// One track (0) plays one entry at a time:
//   setAnimation(0, name, loop)         replaces what plays and drops the queue
//   addAnimation(0, name, loop, delay)  queues an entry; it starts `delay` seconds after the
//                                       previous entry started, or when that entry's first pass
//                                       ends if delay <= 0
// A finished one-shot entry holds its last frame. Mirroring is the node's negative x scale.

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Sprite.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Skeleton : public Node {
public:
    // Called with the track and animation name each time an entry completes a pass.
    using CompleteListener = std::function<void(int track, const std::string& name)>;

    // Null when the file is missing or malformed. `atlasFile` (optional) overrides the JSON's
    // atlas; `scale` scales the pictures.
    static Ptr<Skeleton> create(const std::string& jsonFile, const std::string& atlasFile = "", float scale = 1);
    bool initWithFile(const std::string& jsonFile, const std::string& atlasFile, float scale);

    // False (nothing changes) for an unknown animation or a track other than 0.
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTracks();
    void setCompleteListener(CompleteListener listener) { completeListener_ = std::move(listener); }
    // 1 is normal speed.
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    bool hasAnimation(const std::string& name) const { return animations_.count(name) != 0; }
    std::vector<std::string> getAnimationNames() const;
    // "" when nothing plays.
    std::string getCurrentAnimationName(int track = 0) const;
    bool isCurrentLooping(int track = 0) const { return track == 0 && current_.animation && current_.loop; }
    size_t getQueuedCount(int track = 0) const { return track == 0 ? queue_.size() : 0; }
    // Frame shown now (null when nothing plays).
    SpriteFrame* getCurrentFrame() const { return picture_->getSpriteFrame(); }
    // Duration of one pass of an animation (0 when unknown).
    float getAnimationDuration(const std::string& name) const;

    void onEnter() override;
    void update(float dt) override;

    Skeleton() = default;

private:
    struct Animation {
        float frameDuration = 0.1f;
        std::vector<Ptr<SpriteFrame>> frames;
        float duration() const { return frameDuration * frames.size(); }
    };
    struct Entry {
        const Animation* animation = nullptr;
        std::string name;
        bool loop = false;
        float delay = 0; // after the previous entry's start
        float time = 0;
        int passes = 0;  // completed passes reported so far
    };

    bool makeEntry(const std::string& name, bool loop, float delay, Entry& out) const;
    void start(Entry entry);
    void showFrame();
    void reportPasses();
    float startDelayOf(const Entry& next, const Entry& previous) const;

    std::map<std::string, Animation> animations_;
    Ptr<Sprite> picture_;
    Entry current_;
    std::deque<Entry> queue_;
    CompleteListener completeListener_;
    float timeScale_ = 1;
};

} // namespace eng
