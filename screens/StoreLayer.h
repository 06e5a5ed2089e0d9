#pragma once
// StoreLayer: the coin store. When the host sells coins it lists the five coin packs
// (StoreBanner rows in a scroll view); otherwise it says that coins are short. A purchase is
// only started here: the host's success report credits it, through the player record.

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"
#include "ui/SceneResources.h"

#include <vector>

class StoreBanner;

class StoreLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr int kPackCount = 5;

    static eng::Ptr<StoreLayer> create();
    bool init() override;

    // Opens a new store on the running scene (TAG_STORE_PANEL, z-order 2), unless one is open.
    static void showOnRunningScene();

    void onClose(eng::Ref* sender);
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }
    // Empty on a host without purchases.
    const std::vector<StoreBanner*>& getBanners() const { return banners_; }
    eng::ScrollView* getScrollView() const { return scrollView_; }

private:
    void buildShop();
    void buildShortOfCoinsNotice();
    void addCloseButton(float pressedScale);

    SceneResources resources_;
    eng::Sprite* background_ = nullptr;
    eng::MenuItem* closeButton_ = nullptr;
    eng::ScrollView* scrollView_ = nullptr;
    std::vector<StoreBanner*> banners_;
};
