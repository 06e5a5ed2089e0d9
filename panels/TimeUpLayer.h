#pragma once
// TimeUpLayer: the rescue offer of a time level that ran out of seconds: 30 more seconds.

#include "panels/RescueOfferLayer.h"

class TimeUpLayer : public RescueOfferLayer {
public:
    static constexpr int kSecondsBought = 30;

    static eng::Ptr<TimeUpLayer> create();
    // First the reward callback (seconds were added), then the quit callback.
    void setBuyTimeEndedCallback(eng::MenuCallback onReward, eng::MenuCallback onQuit) {
        storeCallbacks(std::move(onReward), std::move(onQuit));
    }

    TimeUpLayer() = default;

protected:
    const Texts& texts() const override;
    void giveCoinReward() override;
    void giveAdReward() override;
    bool hasGotAdReward() const override;
};
