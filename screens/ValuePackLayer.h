#pragma once
// ValuePackLayer: the one-time value pack offer (8888 coins and 10 of each prop), bought through
// the host like a coin pack. Once the record holds the pack it is not sold again.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"
#include "ui/SceneResources.h"

class ValuePackLayer : public eng::Layer, public KeyBackListener {
public:
    static eng::Ptr<ValuePackLayer> create();
    bool init() override;

    void onBuy(eng::Ref* sender);
    void onClose(eng::Ref* sender);
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    eng::MenuItem* getBuyButton() const { return buyButton_; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }

private:
    void addContents();
    void addPriceAndButtons();

    SceneResources resources_;
    eng::Sprite* background_ = nullptr;
    eng::MenuItem* buyButton_ = nullptr;
    eng::MenuItem* closeButton_ = nullptr;
};
