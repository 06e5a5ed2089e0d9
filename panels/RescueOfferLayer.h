#pragma once
// RescueOfferLayer: the offer that opens when a level runs out of time or bubbles — buy more
// for 50 coins, get them by watching an advertisement (once per level), or give up. It ends in
// the reward callback (after a purchase or an advertisement) or the quit callback (close or
// back key), and removes itself; short of coins it stays open and sends the player to the store.
// TimeUpLayer and BubbleUpLayer are its two sets of values.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"

class RescueOfferLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr int kCoinPrice = 50;

    bool init() override;

    void onOkCallback(eng::Ref* sender);
    void onViewAdCallback(eng::Ref* sender);
    void onCloseCallback(eng::Ref* sender);
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    eng::MenuItem* getCoinButton() const { return coinButton_; }
    eng::MenuItem* getAdButton() const { return adButton_; }
    eng::MenuItem* getCloseButton() const { return closeButton_; }
    eng::Label* getTitleLabel() const { return titleLabel_; }
    eng::Label* getOfferLabel() const { return offerLabel_; }

protected:
    // Text keys of one kind of offer.
    struct Texts {
        const char* title;
        const char* offer;
        const char* rewardToast;
    };

    RescueOfferLayer() = default;
    void storeCallbacks(eng::MenuCallback onReward, eng::MenuCallback onQuit);

    virtual const Texts& texts() const = 0;
    // What 50 coins buy, and what an advertisement gives (it also marks the level's flag).
    virtual void giveCoinReward() = 0;
    virtual void giveAdReward() = 0;
    // This level already gave its advertisement reward.
    virtual bool hasGotAdReward() const = 0;

private:
    void addButtons();
    void addTexts();
    // Calls `callback` with the panel, then closes it.
    void finishWith(const eng::MenuCallback& callback);

    eng::MenuCallback rewardCallback_;
    eng::MenuCallback quitCallback_;
    eng::Sprite* background_ = nullptr;
    eng::MenuItem* coinButton_ = nullptr;
    eng::MenuItem* adButton_ = nullptr;
    eng::MenuItem* closeButton_ = nullptr;
    eng::Label* titleLabel_ = nullptr;
    eng::Label* offerLabel_ = nullptr;
};
