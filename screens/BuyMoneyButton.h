#pragma once
// BuyMoneyButton: the coin sign at the top of the main menu; a tap opens the store.

#include "engine/scene/Node.h"

class BuyMoneyButton : public eng::Node {
public:
    static eng::Ptr<BuyMoneyButton> create();
    bool init() override;
};
