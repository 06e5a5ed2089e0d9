#pragma once
// BubbleUpLayer: the rescue offer of a bubble-count level that ran out of bubbles: 6 more
// bubbles, for coins as for an advertisement.

#include "panels/RescueOfferLayer.h"

class BubbleUpLayer : public RescueOfferLayer {
public:
    static constexpr int kBubblesGiven = 6;

    static eng::Ptr<BubbleUpLayer> create();
    // First the reward callback (bubbles were added), then the quit callback.
    void setCallbacks(eng::MenuCallback onReward, eng::MenuCallback onQuit) {
        storeCallbacks(std::move(onReward), std::move(onQuit));
    }

    BubbleUpLayer() = default;

protected:
    const Texts& texts() const override;
    void giveCoinReward() override;
    void giveAdReward() override;
    bool hasGotAdReward() const override;
};
