#pragma once
// WXSharePanel: shares a link to the game to a WeChat chat or to the WeChat timeline through
// the host. The panel closes at once; the host reports the outcome later, and a share from
// here earns no coins.

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"
#include "ui/SceneResources.h"

class WXSharePanel : public eng::Layer, public KeyBackListener {
public:
    static constexpr int kShareToSession = 1;
    static constexpr int kShareToTimeline = 2;

    static eng::Ptr<WXSharePanel> create();
    bool init() override;
    // Opens a share panel on the running scene (TAG_PANEL, z-order 1).
    static void showSharePanel();

    void onShareSession(eng::Ref* sender);
    void onShareTimeLine(eng::Ref* sender);
    void onClose(eng::Ref* sender);
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    eng::MenuItem* getSessionButton() const { return sessionButton_; }
    eng::MenuItem* getTimelineButton() const { return timelineButton_; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }

private:
    void share(int target);

    SceneResources resources_;
    eng::Sprite* background_ = nullptr;
    eng::MenuItem* sessionButton_ = nullptr;
    eng::MenuItem* timelineButton_ = nullptr;
    eng::MenuItem* closeButton_ = nullptr;
};
