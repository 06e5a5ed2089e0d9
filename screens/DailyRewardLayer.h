#pragma once
// DailyRewardLayer: the daily log-on reward — seven days of coins, the days of the streak
// stamped. Opening it on a day whose reward is not taken yet credits that day's coins at once
// (from day 8 on, every day pays the day-7 amount); opening it again the same day pays nothing.

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "kit/KeyBackListener.h"
#include "screens/AwardItem.h"
#include "ui/SceneResources.h"

#include <vector>

class DailyRewardLayer : public eng::Layer, public KeyBackListener {
public:
    static constexpr int kDays = 7;
    static constexpr int kCoins[kDays] = {200, 300, 400, 500, 600, 700, 800};

    static eng::Ptr<DailyRewardLayer> create();
    bool init() override;

    void onClose(eng::Ref* sender);
    void keyBackHandler() override;

    eng::Sprite* getBackground() const { return background_; }
    // Day 1 to 7 (index 0 to 6).
    AwardItem* getAwardItem(int index) const;
    eng::MenuItem* getCloseButton() const { return closeButton_; }

private:
    void addAwardItems();

    SceneResources resources_;
    eng::Sprite* background_ = nullptr;
    std::vector<AwardItem*> items_;
    eng::MenuItem* closeButton_ = nullptr;
};
