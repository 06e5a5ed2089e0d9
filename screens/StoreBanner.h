#pragma once
// StoreBanner: one row of the coin store — the pack's coins and bonus, and its price on a buy
// button that asks the host to sell the pack.

#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

#include <string>

class StoreBanner : public eng::Layer {
public:
    struct Pack {
        int coins;
        int bonus;
        float yuan;     // price shown in Chinese
        float dollars;  // price shown in every other language
    };
    static constexpr int kPackCount = 5;
    static constexpr Pack kPacks[kPackCount] = {
        {600, 60, 6, 0.99f}, {1280, 128, 12, 1.99f}, {3180, 318, 30, 4.99f}, {8800, 880, 68, 9.99f},
        {14800, 1500, 128, 19.99f}};

    static eng::Ptr<StoreBanner> create();
    bool init() override;

    // Lays the row out for purchase index 0-4; other indices show nothing.
    void setInfo(int index);
    int getIndex() const { return index_; }
    void onOk(eng::Ref* sender, int index);

    // "￥ 6.0" in Chinese, "$ 0.99" otherwise.
    static std::string priceText(int index);

    eng::Sprite* getCell() const { return cell_; }
    eng::MenuItem* getBuyButton() const { return buyButton_; }
    eng::Label* getCoinsLabel() const { return coinsLabel_; }
    eng::Label* getBonusLabel() const { return bonusLabel_; }
    eng::Label* getPriceLabel() const { return priceLabel_; }

private:
    int index_ = -1;
    eng::Sprite* cell_ = nullptr;
    eng::MenuItem* buyButton_ = nullptr;
    eng::Label* coinsLabel_ = nullptr;
    eng::Label* bonusLabel_ = nullptr;
    eng::Label* priceLabel_ = nullptr;
};
