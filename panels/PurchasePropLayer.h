#pragma once
// PurchasePropLayer: the offer the prop bar opens when a prop's stock is empty — buy one for
// coins, or get one for watching an advertisement (once per prop and level). It stays open for
// further purchases until closed; buying never uses the prop.

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"

class PurchasePropLayer : public eng::Layer, public KeyBackListener {
public:
    // Coins for one prop, by prop index (0 lightning, 1 aiming, 2 double score).
    static int priceOfProp(int propIndex);

    // Null for an index outside 0-2.
    static eng::Ptr<PurchasePropLayer> createWithPropIndex(int propIndex);
    bool initWithPropIndex(int propIndex);

    void onPurchase(eng::Ref* sender);
    void onViewAd(eng::Ref* sender);
    void onClose(eng::Ref* sender);
    void keyBackHandler() override;

    int getPropIndex() const { return propIndex_; }
    eng::Sprite* getBackground() const { return background_; }
    eng::Sprite* getPropPicture() const { return propPicture_; }
    eng::MenuItem* getBuyButton() const { return buyButton_; }
    eng::MenuItem* getAdButton() const { return adButton_; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }

private:
    void initBg();
    void initProp();
    void initPrice();
    void initAdTips();
    void initButtons();
    void giveOneProp();

    int propIndex_ = 0;
    int price_ = 0;
    eng::Sprite* background_ = nullptr;
    eng::Sprite* propPicture_ = nullptr;
    eng::MenuItem* buyButton_ = nullptr;
    eng::MenuItem* adButton_ = nullptr;
    eng::MenuItem* closeButton_ = nullptr;
};
