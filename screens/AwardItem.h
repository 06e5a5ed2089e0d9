#pragma once
// AwardItem: one day of the daily reward panel — the day, its coins, a dark cover over days
// not reached yet and the "got it" stamp over days reached.

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

class AwardItem : public eng::Node {
public:
    static constexpr float kStampSeconds = 0.7f;

    static eng::Ptr<AwardItem> createWithAwardInfo(int day, int coins);
    bool initWithAwardInfo(int day, int coins);
    using Node::init;
    bool init(int day, int coins) { return initWithAwardInfo(day, coins); }

    // Reached days show the stamp; the others are covered.
    void setActive(bool active);
    // Credits the coins and stamps the day.
    void receiveAward();

    int getDay() const { return day_; }
    int getCoins() const { return coins_; }
    eng::Sprite* getCover() const { return cover_; }
    eng::Sprite* getStamp() const { return stamp_; }
    eng::Label* getDayLabel() const { return dayLabel_; }
    eng::Label* getAmountLabel() const { return amountLabel_; }

private:
    int day_ = 0;
    int coins_ = 0;
    eng::Sprite* cover_ = nullptr;
    eng::Sprite* stamp_ = nullptr;
    eng::Label* dayLabel_ = nullptr;
    eng::Label* amountLabel_ = nullptr;
};
