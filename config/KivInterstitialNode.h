#pragma once
// KivInterstitialNode: a house full-screen advertisement over the running scene — a dark
// layer, the picture in the middle and an "X" that closes it. It swallows every touch; a tap
// on the picture opens its page and closes it.

#include "engine/scene/Node.h"

#include <string>

namespace eng {
class Sprite;
class Touch;
class Event;
} // namespace eng

class KivInterstitialNode : public eng::Node {
public:
    // Null when the picture cannot be loaded (the unreadable file is then deleted).
    static eng::Ptr<KivInterstitialNode> createWithArguments(const std::string& picturePath,
                                                             const std::string& clickUrl);
    bool init(const std::string& picturePath, const std::string& clickUrl);

    void onClose();
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch*, eng::Event*) {}
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch*, eng::Event*) {}

private:
    eng::Sprite* picture_ = nullptr;
    std::string clickUrl_;
};
