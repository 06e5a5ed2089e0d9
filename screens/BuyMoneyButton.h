#pragma once
// BuyMoneyButton: the coin sign at the top of the main menu. It shows the player's coins and
// follows every change of the record while it is on stage; where the host sells coins, a tap
// opens the store.

#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"
#include "kit/KivDataChangeListener.h"

class BuyMoneyButton : public eng::Node, public KivDataChangeListener {
public:
    static eng::Ptr<BuyMoneyButton> create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    void onBtnCallback(eng::Ref* sender);
    void datachangeHandler() override;

    eng::Label* getCoinsLabel() const { return coinsLabel_; }
    // Null where the host sells no coins (the bubble is then a plain picture).
    eng::MenuItem* getButton() const { return button_; }

private:
    eng::Label* coinsLabel_ = nullptr;
    eng::MenuItem* button_ = nullptr;
    bool listening_ = false;
};
