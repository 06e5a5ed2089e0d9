#pragma once
// PromptLayer: an empty message box with a close button; the opener puts its message into the
// background (the star-box reward notice, the pet unlock prompt).

#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"

class PromptLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr const char* kBackground = "common/bg651_531.png";

    static eng::Ptr<PromptLayer> create();
    bool init() override;

    // Adds `message` to the background; lay it out against getBgSize().
    void addPromptMsg(eng::Ptr<eng::Node> message);
    eng::Size getBgSize() const { return background_->getContentSize(); }
    eng::Sprite* getBackground() const { return background_; }

    // An undismissible prompt has no close button and ignores the back key: only one of the
    // opener's own buttons ends it.
    void setDismissible(bool dismissible);

    void onClose(eng::Ref* sender);
    void keyBackHandler() override;

private:
    eng::Sprite* background_ = nullptr;
    eng::Node* closeButton_ = nullptr;
    bool dismissible_ = true;
};
